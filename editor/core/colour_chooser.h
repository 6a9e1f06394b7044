// The two ways to choose colours: the palette on the status row (one
// foreground or background) and the 16 x 8 grid popup (both at once).
#pragma once
#include <cstdint>

// The palette on the status row. kind 'F': colours 0..15 and the blink bit
// (B toggles it); kind 'B': `count` backgrounds (8, or 16 on a page in iCE
// mode, where the bright half is the attribute's top bit). True when the
// user confirmed with Enter; colour updated.
bool ChooseColor(char kind, uint8_t& colour, int count = 8);
// The grid popup: foreground (with the blink bit, B toggles it) and
// background 0..7. On a page in iCE mode the top bit shows as the bright
// background, so the grid is drawn with it. True on Enter; Esc changes
// nothing.
bool ColorChooser(uint8_t& fg, uint8_t& bg);
