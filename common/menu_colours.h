// The menu engine's own four colours for the menu bar and its highlighted
// title. They start at fixed values and take the MENUFG, MENUBG, MENUHIFG and
// MENUHIBG settings once the configuration has been read; when no
// configuration could be read they keep their starting values.
#pragma once
#include <cstdint>

struct MenuColourTable {
  uint8_t barFore = 15, barBack = 1;
  uint8_t titleFore = 15, titleBack = 3;  // the highlighted title
};

extern MenuColourTable gMenuColours;

void ResetMenuColours();
// Copies the four menu settings of the editor state into the table.
void TakeMenuColoursFromSettings();
