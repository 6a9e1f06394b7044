/*
 * Copies a glyph's cells to the screen with its baseline row on a given screen row, skipping cells
 * outside the viewport rows and columns 1 to 80. GlyphRowsAt gives the same clipped row span, so
 * callers can save that area first.
 */
#include "editor/fonts/glyph_drawing.h"

#include <algorithm>

#include "common/editor_state.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"

namespace {

constexpr Cell kBackgroundBits = 0x7000;

bool IsBlank(Cell c) {
  // Blank means a space whose background bits 12 to 14 equal the page's blank background.
  return (c & 0xFF) == ' ' && ((c >> 12) & 7) == gPageFill.BlankBack;
}

}  // namespace

GlyphRows GlyphRowsAt(const Glyph& g, int y) {
  // Example: baseline 3, height 5 and y 10 give rows 7 to 11 before clipping.
  return {std::max(y - g.baseline, View().FirstRow), std::min(y + g.height - g.baseline - 1, View().LastRow)};
}

void DrawGlyph(const Glyph& g, int x, int y, GlyphOptions options) {
  if (!g.Defined()) return;
  for (int j = 0; j < g.height; ++j) {
    const int row = y + j - g.baseline;
    if (row < View().FirstRow || row > View().LastRow) continue;
    for (int i = 0; i < g.width; ++i) {
      const int col = x + i;
      if (col < 1 || col > 80) continue;
      Cell cell = g.At(i, j);
      if (options.transparentBlanks && IsBlank(cell)) continue;
      if (options.keepBackground && ((cell >> 12) & 7) == gPageFill.BlankBack) {
        cell = static_cast<Cell>((cell & ~kBackgroundBits) | (GetCell(col, row) & kBackgroundBits));
      }
      PutCell(col, row, cell);
    }
  }
}
