/*
 * Keeps the global font and checks each glyph change: codes outside 1..255 and glyphs of the wrong
 * size are refused.
 */
#include "formats/font.h"

#include <utility>

FontState gFont;

void ResetFont() { gFont = FontState{}; }

void InitFont(FontState& f) {
  f.FontName.clear();
  f.HorizontalMargin = 1;
  f.VerticalMargin = 1;
  // Glyph{} has width 0, so each code becomes undefined; the font-mode options are not touched.
  for (Glyph& g : f.glyphs) g = Glyph{};
  f.FontChanged = false;
}

bool SetGlyph(FontState& f, int code, int width, int height, int baseline, std::vector<Cell> cells) {
  if (code < 1 || code > 255) return false;
  if (width < 1 || width > Glyph::kMaxWidth || height < 1 || height > Glyph::kMaxHeight) return false;
  if (baseline < 0 || baseline >= height) return false;
  // The cells must fill the rectangle exactly: a glyph 3 wide and 2 high needs 6.
  if (cells.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return false;
  Glyph& g = f.glyphs[static_cast<size_t>(code)];
  g.width = static_cast<uint8_t>(width);
  g.height = static_cast<uint8_t>(height);
  g.baseline = static_cast<uint8_t>(baseline);
  g.cells = std::move(cells);
  return true;
}

void RemoveGlyph(FontState& f, int code) {
  if (code < 1 || code > 255) return;
  f.glyphs[static_cast<size_t>(code)] = Glyph{};
}
