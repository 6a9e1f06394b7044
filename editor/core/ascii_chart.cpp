/*
 * Opens a popup with the 256 character codes in a 16 x 16 grid and lets GridChooser move a
 * highlight over it, showing the highlighted code's value on the lower frame line as it moves. The
 * cursor position and shape are saved first and restored afterwards. The chosen code is written
 * back only when Enter ended the choice.
 */
#include "editor/core/ascii_chart.h"

#include <string>

#include "common/editor_state.h"
#include "editor/core/grid_chooser.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "common/text_utils.h"
#include "platform/console.h"

namespace {

constexpr int kLeft = 5, kTop = 4, kRight = 56, kBottom = 23;
constexpr int kSlot = 8;
constexpr int kValueColumn = 35;

// Codes run row by row: column 3 of row 2 is 16 + 2 = 18.
constexpr int CodeAt(int column, int row) { return 16 * (row - 1) + (column - 1); }

// The value of the highlighted cell on the lower frame line.
void ShowValue(int column, int row) {
  const std::string text = "\xFE Asciivalue: " + PadLeft(IntToStr(CodeAt(column, row)), 3, ' ') + " \xFE";
  PutTextAt(kValueColumn, kBottom, text, SubmenuTextAttr());
}

}  // namespace

bool AsciiChart(uint8_t& code, bool startAtCode) {
  const int cx = CursorX(), cy = CursorY();
  const uint16_t shape = GetCursorShape();
  ShowCursor(false);
  OpenPopup(kLeft, kTop, kRight, kBottom, kSlot, gEditor.SUBMENUFG, gEditor.SUBMENUBG, "ASCIICHART");
  // PutChar keeps the cell's colour, so the control codes show as glyphs.
  for (int r = 1; r <= 16; ++r)
    for (int c = 1; c <= 16; ++c) PutChar(3 * c + 5, r + 5, static_cast<uint8_t>(CodeAt(c, r)));

  // The start cell is the inverse of CodeAt: code 65 gives column 65 % 16 + 1 = 2 and row 65 / 16
  // + 1 = 5.
  int column = startAtCode ? code % 16 + 1 : 1;
  int row = startAtCode ? code / 16 + 1 : 1;
  GridLayout layout;
  // The chooser area covers the drawn characters. Column c is drawn at 3c + 5, so columns 8 to 53
  // fall inside 7 to 54, and rows r + 5 are 6 to 21.
  layout.x1 = 7;
  layout.y1 = 6;
  layout.x2 = 54;
  layout.y2 = 21;
  layout.columns = 16;
  layout.exitChars = "\r\x1B";
  UseSubmenuColours(layout);
  // Called with the highlighted cell, so the value line follows the highlight.
  layout.callback = ShowValue;
  layout.callFlag = true;
  const int key = GridChooser(layout, column, row);

  ClosePopup(kSlot);
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  SetCursorPos(cx, cy);
  // The saved shape is passed back as its high byte and its low byte.
  SetCursorShape(shape >> 8, shape & 0xFF);
  // Only Enter writes code; Esc leaves it as it was.
  if (key != 13) return false;
  code = static_cast<uint8_t>(CodeAt(column, row));
  return true;
}
