// Code page 437 and Unicode: the glyph each PC character code shows, and the
// way back for typed or pasted text.
#pragma once
#include <cstdint>
#include <string>

// The glyph the PC shows for a code: control codes 0x01-0x1F as their
// pictures (☺ ☻ ♥ ... ▼), 0x7F as ⌂, 0x00 as a space and 0xFF as a
// no-break space (both show blank).
char32_t Cp437ToUnicode(uint8_t code);

// The code page 437 code of a Unicode character, -1 when it has none. ASCII
// maps to itself (control code points included), the glyphs of 0x01-0x1F and
// 0x7F map back to those codes, and a few look-alikes that are commonly typed
// for the Greek and symbol characters (β, μ, Ω as ohm, ∑, ∈, ϕ, ∅) are taken too.
int UnicodeToCp437(char32_t ch);

// Cp437ToUnicode as UTF-8.
std::string Cp437ToUtf8(uint8_t code);

// Appends ch as UTF-8 (nothing for values past U+10FFFF or surrogates).
void AppendUtf8(std::string* out, char32_t ch);
