// The warning box for the lines of the configuration file with an unknown
// key: one box for all of them, however many there are.
#pragma once
#include <span>
#include <string>

// The most lines the box lists; the rest are counted.
inline constexpr int kConfigWarningLines = 5;

// Shows the first lines (at most kConfigWarningLines) of the `total` lines
// with an unknown key in a box over columns 10..70 from row 4, and how many
// more there were, waits for a key, throws away any further keys already
// typed, and puts the screen back.
void ConfigWarning(std::span<const std::string> firstLines, int total);
