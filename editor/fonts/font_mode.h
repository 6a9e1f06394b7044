// Font mode: the keyboard types large letters of the font in memory, each
// glyph put at the cursor with its baseline on the cursor row.
#pragma once
#include <string>

// The font-mode status line as it reads for the cursor at column x on page
// line `line` (the font's name comes in its own colour).
std::string FontModeStatusText(int x, int line);
// Runs font mode until Ctrl-Enter (the letters stay) or Esc (all taken back).
void FontMode();
// The commands of font mode's own keys.
void RegisterFontModeKeyCommands();
