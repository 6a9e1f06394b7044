// The colour map behind FontColor: which colours a font uses, and how an
// attribute goes through the map.
#include "editor/fonts/font_colour.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<Cell> FontColourCells(std::initializer_list<Cell> cells) { return cells; }

TEST(FontColourUse, CountsForegroundsOfNonSpacesAndEveryBackground) {
  FontState f;
  SetGlyph(f, 'A', 2, 1, 0, FontColourCells({MakeCell('#', 0x0F), MakeCell(' ', 0x03)}));
  SetGlyph(f, 'B', 1, 1, 0, FontColourCells({MakeCell('x', 0xC5)}));  // blink and background 4
  const ColourUse used = UsedColours(f);
  std::vector<int> entries;
  for (int i = 0; i < kColourMapSize; ++i)
    if (used[static_cast<size_t>(i)]) entries.push_back(i);
  EXPECT_EQ(entries, (std::vector<int>{5, 15, 16, 16 + 4}));
}

TEST(FontColourUse, AnEmptyFontUsesNothing) {
  const ColourUse used = UsedColours(FontState{});
  for (bool u : used) EXPECT_FALSE(u);
}

TEST(FontColourMap, MapsForegroundAndBackgroundKeepingBlink) {
  ColourMap map = IdentityColourMap();
  map[15] = 14;
  map[16 + 0] = 1;
  map[3] = 12;
  struct Case {
    uint8_t in, out;
  };
  const Case cases[] = {
      {0x0F, 0x1E},  // both mapped
      {0x8F, 0x9E},  // the blink bit stays
      {0x2F, 0x2E},  // background 2 is not mapped
      {0x07, 0x17},  // foreground 7 is not mapped
      {0x43, 0x4C},
  };
  for (const Case& c : cases) EXPECT_EQ(MapAttr(map, c.in), c.out) << int(c.in);
  EXPECT_EQ(MapAttr(IdentityColourMap(), 0xB7), 0xB7);
}

TEST(FontColourMap, AppliesToEveryCellOfEveryGlyph) {
  FontState f;
  SetGlyph(f, 'A', 2, 1, 0, FontColourCells({MakeCell('#', 0x0F), MakeCell(' ', 0x0F)}));
  SetGlyph(f, 'Z', 1, 1, 0, FontColourCells({MakeCell('z', 0x8F)}));
  ColourMap map = IdentityColourMap();
  map[15] = 10;
  ApplyColourMap(f, map);
  EXPECT_EQ(f.glyphs['A'].cells, FontColourCells({MakeCell('#', 0x0A), MakeCell(' ', 0x0A)}));
  EXPECT_EQ(f.glyphs['Z'].cells, FontColourCells({MakeCell('z', 0x8A)}));
}

}  // namespace
