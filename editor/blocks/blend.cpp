#include "editor/blocks/blend.h"

#include <optional>
#include <string>

#include "editor/blocks/blend_mix.h"
#include "editor/blocks/region_mask.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/line_input.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "common/text_utils.h"
#include "editor/core/page_store.h"
#include "editor/core/status_line.h"
#include "platform/console.h"

namespace {

constexpr int kNoKey = -1;

// The passes question; nothing after Esc.
std::optional<int> AskPasses() {
  SaveRect(8, 17, 9, 40, 11);
  SetTextColors(gEditor.SUBMENUFG, gEditor.SUBMENUBG);
  DrawFrameWindow(17, 9, 40, 11);
  ShowCursor(false);
  ClrScr();
  WriteStr(" How many passes? ");
  SetCursorPos(36, 10);
  std::string text = "1";
  const int key = EditNumber(text, 3);
  FullWindow();
  if (key == 27) return std::nullopt;
  return StrToInt(TrimText(text));
}

void ShowPassesLeft(int left) {
  const int cx = CursorX(), cy = CursorY();
  ClearStatusRow();
  WriteStr("Please wait while blending... " + IntToStr(left) + " passes left. Esc aborts, CR stops");
  SetCursorPos(cx, cy);
}

}  // namespace

int BlendScreenPass(int left, int top, int right, int bottom) {
  const int w = right - left + 1, h = bottom - top + 1;
  // The pass reads the block as it was before it, so the order of the
  // cells does not matter.
  SaveRect(4, left, top, right, bottom);
  const ScreenSlot& saved = gScreenSlots.slots[4];
  const CellGridView grid{saved.cells.data(), w, h};
  int last = kNoKey;
  for (int x = left + 1; x < right; ++x) {
    // Every look at the keyboard brings the terminal up to date, so it is
    // taken once a column: Enter and Esc still act within a few cells.
    if (KeyWaiting()) {
      const int key = ReadKey();
      last = key >= 256 ? 0 : key;
    }
    if (last == 13 || last == 27) continue;  // the keys after them are read and dropped
    for (int y = top + 1; y < bottom; ++y)
      // Cells outside a shaped block stay, but still count for their neighbours.
      if (CellInBlock(x, y)) PutCell(x, y, BlendCell(grid, x - left, y - top));
  }
  RestoreRect(4, false, true);
  return last;
}

bool Blend(int left, int top, int right, int bottom) {
  const int cx = CursorX(), cy = CursorY();
  const std::optional<int> passes = AskPasses();
  // The clean picture comes back, without the list and the highlight.
  RestoreRect(8, false, false);
  RestoreRect(6, false, false);
  RestoreRect(4, false, false);
  SetCursorPos(cx, cy);
  if (!passes) return false;

  for (int p = 1; p <= *passes; ++p) {
    ShowPassesLeft(*passes - p);
    const int key = BlendScreenPass(left, top, right, bottom);
    if (key == 27) {
      Undo(gPages.CurrentPage);
      return false;
    }
    if (key == 13) break;
  }
  ++gPages.Changes;
  return true;
}
