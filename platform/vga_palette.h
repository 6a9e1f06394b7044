// The 16 colours of the VGA text mode, in PC colour order (blue, green, red,
// intensity bits): the one table the terminal, the PNG pictures and --cat use.
#pragma once
#include <cstdint>

struct Rgb {
  uint8_t r, g, b;
};

extern const Rgb kVgaPalette[16];

// The 24-bit colour of a PC text colour 0..15 (higher bits are ignored).
inline Rgb VgaColour(int colour) { return kVgaPalette[colour & 15]; }

// The ANSI colour number (0..7) of a PC colour's low three bits: the PC
// numbers its colours blue-green-red, ANSI red-green-blue.
int AnsiColourIndex(int colour);
