// The font file NAME.FNT: the four bytes "TXQF", the horizontal and the
// vertical margin (one byte each), then one record for each defined glyph in
// ascending order of code: code, width, height, baseline (one byte each) and
// the cells row by row, each its character and then its attribute. The
// records run to the end of the file; there is no count.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "formats/font.h"

inline constexpr std::string_view kFontMagic = "TXQF";
inline constexpr std::string_view kFontExtension = ".FNT";
inline constexpr size_t kFontHeaderBytes = 6;
// The largest file that can be read: every code 1..255 with a glyph of the
// largest size. A longer file must repeat a code, so it is refused unread.
inline constexpr size_t kLargestFontFile =
    kFontHeaderBytes + 255u * (4u + 2u * Glyph::kMaxWidth * Glyph::kMaxHeight);

struct FontFileResult {
  bool ok = false;
  std::string message;  // why the file cannot be used, short enough for the status row
};

// Reads the bytes of a font file into font: its margins and glyphs are
// replaced only when the whole file is sound; otherwise font stays exactly
// as it was and the message says what is wrong. The name and the font-mode
// options are never touched; FontChanged becomes false on success.
FontFileResult ParseFontFile(std::string_view bytes, FontState& font);
// The file's bytes for the font: what ParseFontFile reads back.
std::string FontFileBytes(const FontState& font);
