// Puts a large letter on the screen: the glyph's cells with its baseline on
// a given row, clipped to the viewport rows and the 80 columns.
#pragma once
#include "formats/font.h"

struct GlyphOptions {
  bool transparentBlanks = false;  // blank cells (space on the blank background) are not drawn
  bool keepBackground = false;     // cells on the blank background take the screen cell's background
};

// The screen rows (top, bottom) the glyph covers when its baseline is on row
// y, clipped to the viewport.
struct GlyphRows {
  int top = 0;
  int bottom = 0;
};
GlyphRows GlyphRowsAt(const Glyph& g, int y);

// Draws glyph g with column 0 at screen column x and its baseline on screen
// row y. Nothing for an undefined glyph.
void DrawGlyph(const Glyph& g, int x, int y, GlyphOptions options);

// The options font mode draws with.
inline GlyphOptions FontModeOptions(const FontState& f) { return {f.TransparentBlanks, f.KeepBackground}; }
