// Builds the ANSI escape sequences that picture files are made of: colour
// changes (SGR) and the three cursor moves the writers use. Pure functions;
// each writer keeps the attribute its receiving terminal is in.
#pragma once
#include <cstdint>
#include <string>

// ANSI colour digit of each PC colour number 0..7 (blue and red, cyan and
// brown trade places). The permutation is its own inverse, so readers map
// ANSI digits back with the same table.
inline constexpr char PcToAnsiColour[] = "04261537";

// The shortest sequence (by the fixed rules below) that turns outputAttr into
// attr; "" when they are equal. outputAttr becomes attr.
std::string AnsiAttrChange(uint8_t attr, uint8_t& outputAttr);
// A complete SGR sequence for attr, independent of the terminal's state:
// a reset unless bold, blink and both colours are all given, then bold,
// foreground, background and blink as needed.
std::string AnsiFullAttr(uint8_t attr);
// ESC[4<c>m for the background colour in bits 0-2.
std::string AnsiBackOnly(uint8_t colour);
// ESC[<y>;<x>H: line first, column second.
std::string AnsiGoto(uint8_t x, uint8_t y);
// ESC[<n>C: cursor forward n columns.
std::string AnsiRight(uint16_t n);
// ESC[<n>A: cursor up n lines.
std::string AnsiUp(uint16_t n);
