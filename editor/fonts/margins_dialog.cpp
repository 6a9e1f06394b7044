/*
 * Edits gFont's horizontal and vertical margins in a framed box whose background is saved in
 * screen slot 4, switching field after each edit until Esc. It then restores the screen, the
 * current colours and the cursor.
 */
#include "editor/fonts/margins_dialog.h"

#include <algorithm>
#include <string>

#include "common/editor_state.h"
#include "common/line_input.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "common/text_utils.h"
#include "formats/font.h"
#include "platform/console.h"

namespace {

constexpr int kLeft = 46, kTop = 8, kRight = 71, kBottom = 11;
constexpr int kValueColumn = 67;
constexpr int kSlot = 4;

}  // namespace

void MarginsDialog() {
  const int cx = CursorX(), cy = CursorY();
  SaveRect(kSlot, kLeft, kTop, kRight, kBottom);
  SetTextColors(gEditor.SUBMENUFG, gEditor.SUBMENUBG);
  DrawFrameWindow(kLeft, kTop, kRight, kBottom);
  ClrScr();
  FullWindow();
  // Pointers let one loop edit either margin by index.
  uint8_t* margins[2] = {&gFont.HorizontalMargin, &gFont.VerticalMargin};
  const char* labels[2] = {" Horizontal margin: ", " Vertical margin..: "};
  for (int i = 0; i < 2; ++i) {
    GotoXY(kLeft + 1, kTop + 1 + i);
    WriteStr(labels[i]);
    WriteStr(IntToStr(*margins[i]));
  }
  // Enter moves to the other field; only Esc leaves.
  for (int field = 0;; field = 1 - field) {
    const std::string old = IntToStr(*margins[field]);
    std::string text = old;
    GotoXY(kValueColumn, kTop + 1 + field);
    const int key = EditNumber(text, 3);
    if (key == 27) break;
    // Enter with a new value stores it; Enter unchanged or any other exit key just moves to the
    // other field.
    if (key == 13 && text != old) {
      *margins[field] = static_cast<uint8_t>(std::clamp(StrToInt(text), 0, 255));
      gFont.FontChanged = true;
    }
    SetTextColors(gEditor.SUBMENUFG, gEditor.SUBMENUBG);
  }
  RestoreRect(kSlot, false, false);
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  SetCursorPos(cx, cy);
  ShowCursor(true);
}
