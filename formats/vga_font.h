// The 8x16 code page 437 font of the VGA text mode, as the picture renderer
// draws it. The glyphs are taken from the system's console font when txq is
// built (cmake/cli_tools.cmake); none are kept in the source tree.
#pragma once
#include <cstdint>

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

// 16 bytes per code, top row first; bit 7 is the leftmost pixel.
extern const uint8_t kVgaFont8x16[256 * 16];

inline const uint8_t* VgaGlyph(uint8_t code) { return &kVgaFont8x16[code * kGlyphHeight]; }
