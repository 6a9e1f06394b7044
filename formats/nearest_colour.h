// Colours beyond the 16 of the PC text screen, as today's drawing programs
// write them (24-bit RGB, or the 256 colours of xterm), brought to the
// nearest PC colour so that a picture keeps its shapes.
#pragma once
#include <cstdint>

// The PC colour (0..count-1, count 8 or 16) nearest to r, g, b on the VGA
// palette.
uint8_t NearestPcColour(int r, int g, int b, int count);

struct XtermColour {
  uint8_t r, g, b;
  bool ansi;       // one of the first 16: an ANSI colour the PC has exactly
  uint8_t pc;      // that colour's PC number (when ansi)
};
// One of xterm's 256 colours: the 16 ANSI colours, the 6x6x6 cube and the
// 24 greys.
XtermColour XtermPaletteColour(int n);
