// The code page 437 fonts of the VGA text mode: 8x16 for 25 lines, 8x8 for
// 43/50 lines. The glyphs are taken from the system's console fonts when txq
// is built (cmake/vga_fonts.cmake, tools/FONTS.md); none are kept in the
// source tree.
#pragma once
#include <cstdint>

constexpr int kGlyphWidth = 8;

// Height bytes per code, top row first; bit 7 is the leftmost pixel.
extern const uint8_t kVgaFont8x16[256 * 16];
extern const uint8_t kVgaFont8x8[256 * 8];

struct VgaFont {
  int height;             // pixel rows of a glyph: 16 or 8
  const uint8_t* glyphs;  // 256 glyphs of `height` bytes
};

inline constexpr VgaFont kVgaFont16{16, kVgaFont8x16};
inline constexpr VgaFont kVgaFont8{8, kVgaFont8x8};

// The font the text mode of that many screen rows uses: 8x8 gives 43 or 50.
inline const VgaFont& VgaFontForRows(int rows) { return rows > 25 ? kVgaFont8 : kVgaFont16; }

// The rows of a code's glyph.
inline const uint8_t* VgaGlyph(const VgaFont& font, uint8_t code) { return &font.glyphs[code * font.height]; }
// The 8x16 glyph of a code.
inline const uint8_t* VgaGlyph(uint8_t code) { return VgaGlyph(kVgaFont16, code); }
