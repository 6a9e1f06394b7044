/*
 * Turns a block rectangle into a new glyph. It checks the size, saves the status row, collects the
 * cells row by row, and asks FontChart for the code. For a chosen code it stores the glyph and
 * then takes the baseline from BaselineChooser. The screen, cursor position and cursor shape are
 * restored on every path past the size checks.
 */
#include "editor/fonts/define_font.h"

#include <vector>

#include "editor/blocks/region_mask.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/page_store.h"
#include "editor/fonts/baseline_chooser.h"
#include "formats/font.h"
#include "editor/fonts/font_chart.h"
#include "editor/fonts/font_warning.h"

bool DefineFont(int left, int top, int right, int bottom) {
  const int height = bottom - top + 1, width = right - left + 1;
  // The size limits are checked before emptiness: a block that is too big warns, while a rectangle
  // with right below left or bottom above top returns false silently.
  if (height > Glyph::kMaxHeight || width > Glyph::kMaxWidth) {
    FontWarning(31, "Character was too big.", "maximum size is 16*22", 11);
    return false;
  }
  if (height < 1 || width < 1) return false;
  const int cx = CursorX(), cy = CursorY();
  const uint16_t shape = GetCursorShape();
  SaveRect(4, 1, 1, kScreenCols, View().StatusRow);
  std::vector<Cell> cells;
  cells.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Cells are gathered top to bottom, left to right, matching width times height as reserved.
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) cells.push_back(CellInBlock(x, y) ? GetCell(x, y) : BlankCell());

  const int code = FontChart('A', "DEFINE FONT");
  if (code != 0) {
    // The glyph starts with its bottom row as the baseline, so BaselineChooser opens its marks
    // there. It can return 0 only for a code without a glyph, which SetGlyph has just ruled out.
    SetGlyph(gFont, code, width, height, height - 1, std::move(cells));
    const int baseline = BaselineChooser(code);
    gFont.glyphs[static_cast<size_t>(code)].baseline = static_cast<uint8_t>(baseline);
    gFont.FontChanged = true;
  }
  RestoreRect(4, false, false);
  SetCursorPos(cx, cy);
  // The saved shape holds the start line in its high byte and the end line in its low byte.
  SetCursorShape(shape >> 8, shape & 0xFF);
  return code != 0;
}
