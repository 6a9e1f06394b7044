/*
 * Shows the ten character sets in a popup, one row each, and moves a highlight bar over them with
 * Up and Down until Enter or Esc. Enter makes the highlighted set current and redraws the top row.
 * Ctrl-F1 to Ctrl-F10 play a macro without leaving the popup. The popup is kept in slot 4 and
 * closed on both exits, with the colours and the cursor shape put back.
 */
#include "editor/core/char_set_popup.h"

#include <string>

#include "editor/core/char_sets.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/command_table.h"
#include "platform/bios.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

namespace {

constexpr int kLeft = 40, kTop = 3, kRight = 70, kBottom = 23;
constexpr int kSlot = 4;
constexpr int kBarColumn = 41, kBarWidth = 29;

// Set n is on row 2n + 2: set 1 on row 4, set 10 on row 22, inside the frame rows 3 to 23.
int RowOfSet(int set) { return 2 * set + 2; }

void WriteSets() {
  for (int n = 1; n <= kCharSetCount; ++n) {
    const int y = RowOfSet(n);
    // The label names the Alt key that selects the set: set 10 is Alt-0.
    const std::string label = "A-" + std::string(1, static_cast<char>('0' + n % 10)) + ": ";
    PutText(42, y, label);
    const CharSet& set = CharSetTable[n];
    // Keys 1 to 9 go at columns 48, 50 … 64, then key 0 at 66 and + at 68.
    for (int d = 1; d <= 9; ++d) PutChar(2 * d + 46, y, set[static_cast<size_t>(d)]);
    PutChar(66, y, set[0]);
    PutChar(68, y, set[10]);
  }
}

}  // namespace

bool ChangeCharSet() {
  const uint16_t shape = GetCursorShape();
  ShowCursor(false);
  OpenPopup(kLeft, kTop, kRight, kBottom, kSlot, gEditor.SUBMENUFG, gEditor.SUBMENUBG, "Change Characterset");
  WriteSets();
  gScreenAccess.BarColors = BarColorSet{gEditor.SUBMENUHIFG, gEditor.SUBMENUHIBG, gEditor.SUBMENUFG, gEditor.SUBMENUBG};

  // The current set may lie outside 1..10; clamping makes the bar start on a listed row.
  int selected = ClampCharSet(gCharSet.CurrentCharSet);
  bool chosen = false;
  for (;;) {
    HighlightRun(kBarColumn, RowOfSet(selected), kBarWidth, true);
    const int key = ReadKey();
    // The bar is removed before the key acts, so a move leaves no highlight behind.
    HighlightRun(kBarColumn, RowOfSet(selected), kBarWidth, false);
    if (key == 13) {
      chosen = true;
      break;
    }
    if (key == 27) break;
    // Up and Down wrap around: Up on set 1 goes to 10, and Down on set 10 goes to 1.
    if (key == 256 + scan::Up) selected = selected == 1 ? kCharSetCount : selected - 1;
    if (key == 256 + scan::Down) selected = selected == kCharSetCount ? 1 : selected + 1;
    // Ctrl-F1 to Ctrl-F10 play macros 1 to 10; Ctrl-F3 plays macro 3.
    if (key >= 256 + scan::CtrlF1 && key <= 256 + scan::CtrlF1 + 9) {
      // The replayed keys must not be read as Ctrl combinations.
      while (ShiftState(kCtrl)) IdleWait(20);
      RunCommand(PlayMacroCommand(key - 256 - scan::CtrlF1 + 1));
    }
  }
  if (chosen) {
    gCharSet.CurrentCharSet = selected;
    // Row 1 is redrawn so that the set line, when shown, names the new set.
    ShowTopRow();
  }
  ClosePopup(kSlot);
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  SetCursorShape(shape >> 8, shape & 0xFF);
  return chosen;
}
