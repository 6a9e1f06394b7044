// A cell of the text screen and of a page line: character and attribute in
// 16 bits, as the colour text screen holds them. Picture readers and writers
// need this alone, not the screen.
#pragma once
#include <cstdint>

using Cell = uint16_t;  // low byte: code page 437 character, high byte: Attr
using Attr = uint8_t;   // fg bits 0-3, bg bits 4-6, blink bit 7

// The columns of a text screen row and of a page line.
constexpr int kScreenCols = 80;

// The attribute of a foreground (with its blink bit) and a background, as
// the settings give them.
inline constexpr Attr AttrOf(int fg, int bg) { return static_cast<Attr>(fg + 16 * bg); }

inline constexpr Cell MakeCell(uint8_t ch, uint8_t attr) { return static_cast<Cell>(ch | (attr << 8)); }
inline constexpr uint8_t CellChar(Cell c) { return static_cast<uint8_t>(c & 0xFF); }
inline constexpr uint8_t CellAttr(Cell c) { return static_cast<uint8_t>(c >> 8); }
