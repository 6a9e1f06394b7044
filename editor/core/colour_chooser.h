// The two ways to choose colours: the palette on the status row (one
// foreground or background) and the 16 x 8 grid popup (both at once).
#pragma once
#include <cstdint>

// The choice while a chooser is open; its keys run commands that move it.
struct ColourChooserState {
  // The palette: the colour under the marker, how many are offered, the
  // blink bit kept apart, and whether B toggles it.
  int colour = 0;
  int count = 8;
  uint8_t blink = 0;
  bool blinkOffered = false;
  // The grid: the foreground and background in the box, the blink bit, and
  // whether the page shows it as the bright background (iCE).
  int fore = 0, back = 0;
  uint8_t gridBlink = 0;
  bool ice = false;
};

extern ColourChooserState gColourChooser;

void ResetColourChooser();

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

// The keys' commands of the palette and the grid.
void RegisterColourChooserCommands();
