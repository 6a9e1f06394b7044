/*
 * Shows one glyph large and lets the user move a pair of marks up and down beside it to pick its
 * baseline row. The glyph is drawn once with PreviewGlyph on column 41. The loop then draws the
 * marks before each key read and erases them after it. Up and Down move the candidate row, and
 * Enter or Esc ends the loop.
 */
#include "editor/fonts/baseline_chooser.h"

#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "editor/core/status_line.h"
#include "formats/font.h"
#include "editor/fonts/font_chart.h"
#include "platform/console.h"
#include "platform/key_codes.h"

namespace {

constexpr int kCentre = 41;

// The row is PreviewGlyph's vertical formula with the candidate b in place of the stored baseline.
// For height 5 and b 2 that is row 21. For width 7 the marks land on columns 37 and 45, just
// outside the glyph's columns 38 to 44.
void PutMarks(const Glyph& g, int b, bool show) {
  const uint8_t attr = TextAttr();
  const int y = 24 - g.height + b;
  PutCell(kCentre - 1 - g.width / 2, y, MakeCell(show ? '>' : ' ', attr));
  PutCell(kCentre + g.width - g.width / 2, y, MakeCell(show ? '<' : ' ', attr));
}

}  // namespace

int BaselineChooser(int code) {
  // Returns before anything is drawn, so a code without a glyph leaves the screen untouched.
  if (!HasGlyph(gFont, code)) return 0;
  const Glyph& g = gFont.glyphs[static_cast<size_t>(code)];
  ShowCursor(false);
  FullWindow();
  ClearStatusRow();
  WriteStr("Use cursorkeys to specify baseline of character");
  SetChartColours();
  // PreviewGlyph does not clear its area, so the rectangle around the preview is blanked first.
  for (int y = 7; y <= 23; ++y)
    for (int x = 27; x <= 53; ++x) PutCell(x, y, MakeCell(' ', TextAttr()));
  PreviewGlyph(code, kCentre);

  const int height = g.height;
  int b = g.baseline;
  int result = -1;
  while (result < 0) {
    PutMarks(g, b, true);
    const int key = ReadKey();
    PutMarks(g, b, false);
    // Up wraps within the glyph's rows: with height 5, b 0 becomes (0+4)%5 = 4. Esc returns the
    // stored baseline, yet the font is still marked changed below.
    if (key == 13)
      result = b;
    else if (key == 27)
      result = g.baseline;
    else if (key == 256 + scan::Up)
      b = (b + height - 1) % height;
    else if (key == 256 + scan::Down)
      b = (b + 1) % height;
  }
  gFont.FontChanged = true;
  return result;
}
