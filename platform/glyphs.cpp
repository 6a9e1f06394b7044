#include "platform/glyphs.h"

#include <array>

namespace {

// For each 8-pixel glyph row, the 32 bits of its pixels as nibbles: 0xF where
// the glyph sets a pixel. A packed row is then one mask and two fills.
const std::array<uint32_t, 256>& NibbleMasks() {
  static const std::array<uint32_t, 256> masks = [] {
    std::array<uint32_t, 256> m{};
    for (int bits = 0; bits < 256; ++bits)
      for (int px = 0; px < 8; ++px)
        if (bits & (0x80 >> px)) {
          // Byte px / 2 of the row, high nibble for the left pixel; stored
          // so that the bytes come out in order from a little-endian word.
          int shift = (px / 2) * 8 + (px % 2 == 0 ? 4 : 0);
          m[bits] |= 0xFu << shift;
        }
    return m;
  }();
  return masks;
}

}  // namespace

void CellPixelRow(const VgaFont& font, uint8_t code, int fg, int bg, int row, uint8_t pixels[kGlyphWidth]) {
  const uint8_t bits = VgaGlyph(font, code)[row];
  for (int x = 0; x < kGlyphWidth; ++x) pixels[x] = static_cast<uint8_t>((bits & (0x80 >> x)) ? fg : bg);
}

void CellPackedRow(const VgaFont& font, uint8_t code, int fg, int bg, int row, uint8_t packed[kGlyphWidth / 2]) {
  const uint32_t mask = NibbleMasks()[VgaGlyph(font, code)[row]];
  const uint32_t f = 0x11111111u * static_cast<uint32_t>(fg & 15);
  const uint32_t b = 0x11111111u * static_cast<uint32_t>(bg & 15);
  const uint32_t word = (f & mask) | (b & ~mask);
  packed[0] = static_cast<uint8_t>(word);
  packed[1] = static_cast<uint8_t>(word >> 8);
  packed[2] = static_cast<uint8_t>(word >> 16);
  packed[3] = static_cast<uint8_t>(word >> 24);
}
