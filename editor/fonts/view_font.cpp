#include "editor/fonts/view_font.h"

#include <string_view>

#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/page_store.h"
#include "editor/fonts/baseline_chooser.h"
#include "formats/font.h"
#include "editor/fonts/font_chart.h"

namespace {

// Runs the chart from code 65 until Esc, each time from the code chosen
// last, and hands every chosen code with a glyph to act. The picture and
// the cursor come back at the end. The number of codes acted on.
template <typename Act>
int ChartLoop(std::string_view title, Act act) {
  const int cx = CursorX(), cy = CursorY();
  const uint16_t shape = GetCursorShape();
  SaveRect(4, 1, 1, kScreenCols, View().StatusRow);
  int count = 0;
  for (int code = FontChart('A', title); code != 0; code = FontChart(code, title)) {
    if (!HasGlyph(gFont, code)) continue;
    act(code);
    ++count;
  }
  RestoreRect(4, false, false);
  SetCursorPos(cx, cy);
  SetCursorShape(shape >> 8, shape & 0xFF);
  return count;
}

}  // namespace

bool ViewFont() {
  return ChartLoop("VIEW FONT", [](int code) {
           gFont.glyphs[static_cast<size_t>(code)].baseline = static_cast<uint8_t>(BaselineChooser(code));
         }) > 0;
}

bool RemoveCharacter() {
  const int removed = ChartLoop("REMOVE CHARACTER", [](int code) { RemoveGlyph(gFont, code); });
  if (removed > 0) gFont.FontChanged = true;
  return removed > 0;
}
