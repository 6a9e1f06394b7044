/*
 * Turns the icon's cells into opaque 0xAARRGGBB pixels by drawing each cell through the 16-line
 * VGA font, one pixel line at a time.
 */
#include "platform/window_icon.h"

#include "platform/glyphs.h"
#include "platform/vga_palette.h"

// A lower half block rainbow over the name in three colours between two
// full blocks, and the upper halves closing it below.
const Cell kIconCells[kIconRows * kIconCols] = {
    MakeCell(0xDC, 0x0C), MakeCell(0xDC, 0x0E), MakeCell(0xDC, 0x0A),
    MakeCell(0xDC, 0x0B), MakeCell(0xDC, 0x09), MakeCell(0xDC, 0x0D),
    MakeCell(0xDB, 0x0C), MakeCell('T', 0x1F),  MakeCell('X', 0x1E),
    MakeCell('Q', 0x1B),  MakeCell(0xB1, 0x19), MakeCell(0xDB, 0x0D),
    MakeCell(0xDF, 0x0C), MakeCell(0xDF, 0x0E), MakeCell(0xDF, 0x0A),
    MakeCell(0xDF, 0x0B), MakeCell(0xDF, 0x09), MakeCell(0xDF, 0x0D),
};

void IconPixels(uint32_t argb[kIconSize * kIconSize]) {
  for (int row = 0; row < kIconRows; ++row)
    for (int col = 0; col < kIconCols; ++col) {
      const Cell c = kIconCells[row * kIconCols + col];
      for (int line = 0; line < kVgaFont16.height; ++line) {
        uint8_t px[kGlyphWidth];
        // The foreground is the attribute's low four bits; the background keeps only bits 4..6, so
        // bit 7 never lights it. For example, 0x1F gives colour 15 on colour 1.
        CellPixelRow(kVgaFont16, CellChar(c), CellAttr(c) & 15, (CellAttr(c) >> 4) & 7, line, px);
        for (int x = 0; x < kGlyphWidth; ++x) {
          const Rgb rgb = VgaColour(px[x]);
          // Cell rows lie 16 pixel lines apart, the font's height, and each cell sits kGlyphWidth
          // pixels right of the one before.
          argb[(row * 16 + line) * kIconSize + col * kGlyphWidth + x] =
              0xFF000000u | static_cast<uint32_t>(rgb.r) << 16 | static_cast<uint32_t>(rgb.g) << 8 | rgb.b;
        }
      }
    }
}
