// The warning box for a line of the configuration file with an unknown key.
#pragma once
#include <string_view>

// Shows the line in a box over columns 10..70, rows 4..10, waits for a key,
// throws away any further keys already typed, and puts the screen back.
void ConfigWarning(std::string_view line);
