/*
 * Maps colour names to numbers 0..15 by their position in one table, in both directions; the match
 * is exact and case-sensitive, so the caller must upper-case the name first.
 */
#include "config/colour_names.h"

#include "common/text_utils.h"

const std::array<const char*, 16> ColourNames = {
    "BLACK",    "BLUE",      "GREEN",      "CYAN",      "RED",      "MAGENTA",      "BROWN",  "LIGHTGRAY",
    "DARKGRAY", "LIGHTBLUE", "LIGHTGREEN", "LIGHTCYAN", "LIGHTRED", "LIGHTMAGENTA", "YELLOW", "WHITE"};

int ColourFromName(std::string_view text, int current) {
  std::string name = TrimText(text);
  for (int i = 0; i < 16; ++i)
    if (name == ColourNames[static_cast<size_t>(i)]) return i;
  return current;
}

std::string ColourName(int colour) {
  if (colour < 0 || colour > 15) return {};
  return ColourNames[static_cast<size_t>(colour)];
}
