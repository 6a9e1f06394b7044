// The sixteen PC text colours by name, as the configuration file writes them.
#pragma once
#include <array>
#include <string>
#include <string_view>

// Index = colour number 0..15.
extern const std::array<const char*, 16> ColourNames;

// The number of the colour named by text (trimmed; the reader hands it over
// upper-cased), or current when no name matches.
int ColourFromName(std::string_view text, int current);
// The name of colour 0..15; an empty text for any other number.
std::string ColourName(int colour);
