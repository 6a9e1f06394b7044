// Recolouring the whole font: each foreground and background colour the
// glyphs use can be mapped to another, watched on three preview letters.
#pragma once
#include <array>
#include <cstdint>

#include "formats/font.h"

// Entries 0..15: the new foreground for each foreground colour; 16..23: the
// new background for each background colour 0..7.
constexpr int kColourMapSize = 24;
using ColourMap = std::array<uint8_t, kColourMapSize>;
using ColourUse = std::array<bool, kColourMapSize>;

ColourMap IdentityColourMap();
// A foreground counts as used when a glyph cell other than a space has it;
// a background when any glyph cell has it.
ColourUse UsedColours(const FontState& f);
// The attribute through the map: the foreground nibble mapped (blink kept),
// the background mapped.
uint8_t MapAttr(const ColourMap& map, uint8_t attr);
// Every cell of every glyph through the map.
void ApplyColourMap(FontState& f, const ColourMap& map);

// The FONTS menu's FontColor: choose, on a full-screen popup, the new colour
// of each used colour; Ctrl-Enter applies the map to the font, Esc leaves it
// as it was. Nothing when the font uses no colour. True when applied.
bool FontColor();
