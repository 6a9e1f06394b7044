// Draws character cells as pixels the way the VGA text mode does: the
// glyph's pixels in the foreground colour, the rest in the background.
#pragma once
#include <cstdint>

#include "platform/vga_font.h"

// Pixel row `row` (0 .. font.height - 1) of a cell showing `code`: 8 colour
// numbers, left pixel first.
void CellPixelRow(const VgaFont& font, uint8_t code, int fg, int bg, int row, uint8_t pixels[kGlyphWidth]);

// The same row packed two pixels to a byte, the left pixel in the high
// half: 4 bytes, as a 4-bit image stores them.
void CellPackedRow(const VgaFont& font, uint8_t code, int fg, int bg, int row, uint8_t packed[kGlyphWidth / 2]);
