// Writes a picture as text for a terminal: UTF-8 with colour escapes, one
// text line per picture line, so that `txq --cat` shows a file in the shell.
#pragma once
#include <string>

#include "formats/picture_cells.h"

struct TerminalTextOptions {
  bool trueColour = false;  // 24-bit VGA palette colours; else the 16 ANSI colours
};

// Every line holds all 80 cells (a blank cell shows its background like any
// other) and ends with a colour reset and a line feed, so the shell's
// colours are untouched afterwards. Blinking cells are sent with the blink
// attribute unless the picture uses iCE colours.
std::string PictureTerminalText(const PictureCells& picture, const TerminalTextOptions& options);

// True when the environment says the terminal takes 24-bit colours
// (COLORTERM is "truecolor" or "24bit").
bool TerminalHasTrueColour();
