// Code page 437 text and UTF-8, for pictures written as today's terminals
// and editors write them: the characters of code page 437 as Unicode,
// decoded in front of the ANSI reader and encoded behind the ANSI writer.
// The escape sequences and line ends are ASCII either way.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/byte_source.h"

// The code page 437 code a character of a UTF-8 picture becomes: ASCII as
// itself, a glyph of code page 437 as its code, a look-alike (rounded and
// heavy box corners, quadrants, typographic quotes and dashes) as the
// nearest code, anything else "?". *exact says whether it was the glyph
// itself. The glyphs of tab, line feed, carriage return and escape (○ ◙ ♪ ←)
// become look-alikes: the ANSI reader takes those codes as controls.
uint8_t Cp437ForPictureChar(char32_t ch, bool* exact);

// True when the bytes read as UTF-8 text of a picture: valid UTF-8 (a
// sequence cut off by the end of the bytes counts as valid), with characters
// outside ASCII, at least three quarters of them ones code page 437 has or
// has a look-alike for (or a byte order mark). A code page 437 picture is
// almost never valid UTF-8; one that happens to be gives mostly characters
// code page 437 lacks.
bool LooksLikeUtf8Text(const uint8_t* data, size_t size);

// Code page 437 bytes as UTF-8: codes below 32 stay as they are (they are
// controls in an ANSI file), every other code above 126 becomes its glyph.
std::string Utf8OfCp437(std::string_view text);

// A byte source that decodes the UTF-8 of another into code page 437 bytes.
// An invalid sequence gives its bytes as they are; a byte order mark at the
// start is left out.
struct Utf8Source : ByteSource {
  ByteSource* inner = nullptr;
  std::vector<uint8_t> decoded;  // the window
  int pushedBack = -1;           // a byte read too far, handed on next
  int unmapped = 0;              // characters that were not code page 437 glyphs
};
// Starts decoding inner, which must outlive the source (as must the source
// itself wherever it is copied: use it in place).
void StartUtf8Source(Utf8Source& source, ByteSource& inner);
