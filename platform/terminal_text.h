// Text for the terminal as its user has it (outside the editor's screen):
// lines of cells written with the terminal's own 16 colours, so that they
// look as the shell's own output does.
#pragma once
#include <string>

#include "platform/backend.h"

// Clears the terminal and writes the lines from its top, each ending with a
// line end, then puts the colours back to the terminal's defaults. A black
// background is the terminal's own background.
std::string ClearedTerminalText(const TextLines& lines);
