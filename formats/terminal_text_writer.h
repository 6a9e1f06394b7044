// Writes a picture as text for a terminal: UTF-8 with colour escapes, one
// text line per picture line, so that `txq --cat` shows a file in the shell.
#pragma once
#include <string>

#include "formats/picture_cells.h"
#include "platform/terminal_colours.h"

struct TerminalTextOptions {
  TerminalColours colours = TerminalColours::Ansi16;
};

// Every line holds all 80 cells (a blank cell shows its background like any
// other) and ends with a colour reset and a line feed, so the shell's
// colours are untouched afterwards. Blinking cells are sent with the blink
// attribute unless the picture uses iCE colours (or the mode is Linux, where
// the blink attribute is how a bright background is shown).
std::string PictureTerminalText(const PictureCells& picture, const TerminalTextOptions& options);

// True when the environment says the terminal takes 24-bit colours
// (COLORTERM is "truecolor" or "24bit").
bool TerminalHasTrueColour();
