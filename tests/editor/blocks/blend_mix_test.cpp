// The colour arithmetic of Blend: the mix table, the shade levels, the cell
// chosen for a neighbourhood and passes over a grid.
#include "editor/blocks/blend_mix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

TEST(BlendMix, TableHoldsQuartersOfForegroundOverBackground) {
  struct MixCase {
    uint8_t attr;
    int level;
    Mix mix;
  };
  const MixCase cases[] = {
      {0x1F, 0, {0, 0, 28}},     // a space shows the background alone, four times its weight
      {0x1F, 4, {60, 60, 60}},   // a full block the foreground alone
      {0x1F, 2, {30, 30, 44}},   // half and half
      {0x46, 1, {29, 4, 0}},     // three quarters background: 3 x (7, 0, 0) + (8, 4, 0)
      {0x46, 5, {29, 4, 0}},     // any other character counts as a quarter of foreground
      {0x08, 3, {12, 12, 12}},   // dark grey is (4, 4, 4)
      {0x7F, 1, {36, 36, 36}},
  };
  for (const MixCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.attr) << " level " << c.level);
    EXPECT_EQ(MixTable[c.attr][static_cast<size_t>(c.level)], c.mix);
  }
  for (const auto& levels : MixTable)
    for (const Mix& m : levels) EXPECT_LE(std::max({m.r, m.g, m.b}), 60);
}

TEST(BlendMix, ShadeLevels) {
  const struct {
    uint8_t ch;
    int level;
  } cases[] = {{' ', 0}, {0xB0, 1}, {0xB1, 2}, {0xB2, 3}, {0xDB, 4}, {'A', 5}, {0xDC, 5}, {0xFF, 5}, {0, 5}};
  for (const auto& c : cases) EXPECT_EQ(ShadeLevel(c.ch), c.level) << int(c.ch);
}

// A 3 x 3 grid of `around` with `centre` in the middle.
std::vector<Cell> Neighbourhood(Cell around, Cell centre) {
  std::vector<Cell> g(9, around);
  g[4] = centre;
  return g;
}

TEST(BlendMix, CellTakesTheClosestMixOfItsNeighbourhood) {
  struct CellCase {
    const char* what;
    Cell around, centre, expected;
  };
  const CellCase cases[] = {
      {"spaces on blue become blue full blocks on black, the first exact match", MakeCell(' ', 0x10),
       MakeCell(' ', 0x10), MakeCell(0xDB, 0x01)},
      {"black spaces stay spaces and turn yellow on black", MakeCell(' ', 0x00), MakeCell(' ', 0x00),
       MakeCell(' ', 0x0E)},
      {"a uniform half shade stays as it is", MakeCell(0xB1, 0x1E), MakeCell(0xB1, 0x1E), MakeCell(0xB1, 0x1E)},
      {"a letter keeps its character and is matched as a quarter foreground", MakeCell(' ', 0x40),
       MakeCell('A', 0x07), MakeCell('A', 0x40)},
      // Grey (23, 23, 23): light grey behind dark grey half and half is
      // (22, 22, 22), the first of the closest.
      {"a space amid grey full blocks becomes a half shade", MakeCell(0xDB, 0x07), MakeCell(' ', 0x07),
       MakeCell(0xB1, 0x78)},
      // Red (12, 0, 0): half red on black gives 14, closer than any quarter of light red.
      {"a black space amid light red quarter shades", MakeCell(0xB0, 0x0C), MakeCell(' ', 0x00),
       MakeCell(0xB1, 0x04)},
      {"the blink bit plays no part", MakeCell(' ', 0x90), MakeCell(' ', 0x90), MakeCell(0xDB, 0x01)},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Cell> g = Neighbourhood(c.around, c.centre);
    EXPECT_EQ(BlendCell(CellGridView{g.data(), 3, 3}, 1, 1), c.expected);
  }
}

TEST(BlendMix, PassLeavesTheOuterRowsAndColumnsAndNarrowBlocksAlone) {
  for (int w : {1, 2, 5})
    for (int h : {1, 2, 4}) {
      SCOPED_TRACE(testing::Message() << w << " x " << h);
      std::vector<Cell> cells(static_cast<size_t>(w * h), MakeCell(' ', 0x10));
      const std::vector<Cell> out = BlendPass(cells, w, h);
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
          const bool inner = i > 0 && i < w - 1 && j > 0 && j < h - 1;
          EXPECT_EQ(out[static_cast<size_t>(j * w + i)], inner ? MakeCell(0xDB, 0x01) : MakeCell(' ', 0x10));
        }
    }
}

TEST(BlendMix, PassReadsEveryCellFromTheGridAsItWasBeforeThePass) {
  // Were the second cell computed from the first's new value, it would differ.
  const std::vector<Cell> cells = {
      MakeCell(0xDB, 0x0F), MakeCell(0xDB, 0x0F), MakeCell(' ', 0x00), MakeCell(' ', 0x00),
      MakeCell(0xDB, 0x0F), MakeCell(0xDB, 0x0F), MakeCell(' ', 0x00), MakeCell(' ', 0x00),
      MakeCell(0xDB, 0x0F), MakeCell(0xDB, 0x0F), MakeCell(' ', 0x00), MakeCell(' ', 0x00),
  };
  const std::vector<Cell> out = BlendPass(cells, 4, 3);
  const CellGridView before{cells.data(), 4, 3};
  EXPECT_EQ(out[5], BlendCell(before, 1, 1));
  EXPECT_EQ(out[6], BlendCell(before, 2, 1));
}

TEST(BlendMix, OnlyCellsOfAShapedBlockChangeButTheOthersCountAsNeighbours) {
  // Blue spaces with red ones round the right-hand cell, which is outside
  // the block: its neighbour inside sees the red.
  const int w = 4, h = 3;
  std::vector<Cell> cells(w * h, MakeCell(' ', 0x10));
  for (int j = 0; j < h; ++j) cells[static_cast<size_t>(j * w + 3)] = MakeCell(' ', 0x40);
  cells[static_cast<size_t>(1 * w + 2)] = MakeCell(' ', 0x40);
  BlockTest inBlock(w * h, true);
  inBlock[static_cast<size_t>(1 * w + 2)] = false;
  const std::vector<Cell> out = BlendPass(cells, w, h, inBlock);
  EXPECT_EQ(out[static_cast<size_t>(1 * w + 2)], MakeCell(' ', 0x40));  // outside the block: kept
  const std::vector<Cell> all = BlendPass(cells, w, h);
  EXPECT_NE(all[static_cast<size_t>(1 * w + 2)], MakeCell(' ', 0x40));  // inside it would change
  const CellGridView before{cells.data(), w, h};
  EXPECT_EQ(out[static_cast<size_t>(1 * w + 1)], BlendCell(before, 1, 1));
  EXPECT_NE(out[static_cast<size_t>(1 * w + 1)], MakeCell(0xDB, 0x01));  // what blue alone would give
}

// The search as plainly as it can be written: background, foreground and
// level in that order, a later candidate only when strictly closer.
Cell ReferenceBlendCell(const std::vector<Cell>& g) {
  int sum[3] = {0, 0, 0};
  for (int n = 0; n < 9; ++n) {
    const Cell c = g[static_cast<size_t>(n)];
    const Mix& m = MixTable[CellAttr(c) & 0x7F][static_cast<size_t>(ShadeLevel(CellChar(c)))];
    sum[0] += kBlendWeights[static_cast<size_t>(n)] * m.r;
    sum[1] += kBlendWeights[static_cast<size_t>(n)] * m.g;
    sum[2] += kBlendWeights[static_cast<size_t>(n)] * m.b;
  }
  const int c = ShadeLevel(CellChar(g[4]));
  int best = 1000, attr = 0, level = 0;
  for (int b = 0; b < 8; ++b)
    for (int f = 0; f < 16; ++f)
      for (int k = 0; k <= 4; ++k) {
        if (c == 5 && k != 1) continue;
        const Mix& m = MixTable[static_cast<size_t>(16 * b + f)][static_cast<size_t>(k)];
        const int d = std::abs(sum[0] / 24 - m.r) + std::abs(sum[1] / 24 - m.g) + std::abs(sum[2] / 24 - m.b);
        if (d < best) {
          best = d;
          attr = 16 * b + f;
          level = k;
        }
      }
  if (attr == 0 && c == 0) attr = 14;
  return MakeCell(c == 5 ? CellChar(g[4]) : kShadeChars[static_cast<size_t>(level)], static_cast<uint8_t>(attr));
}

TEST(BlendMix, CellMatchesThePlainSearchOnRandomNeighbourhoods) {
  std::mt19937 rng(7);
  const uint8_t chars[] = {' ', 0xB0, 0xB1, 0xB2, 0xDB, 'a', 0xC4, 0};
  for (int n = 0; n < 3000; ++n) {
    std::vector<Cell> g;
    for (int i = 0; i < 9; ++i) g.push_back(MakeCell(chars[rng() % 8], static_cast<uint8_t>(rng() % 256)));
    ASSERT_EQ(BlendCell(CellGridView{g.data(), 3, 3}, 1, 1), ReferenceBlendCell(g)) << n;
  }
}

// Light blue shades falling off from full blocks to spaces in steps of
// two columns: the passes turn the steps into a smooth ramp and then
// change nothing more.
TEST(BlendMix, AGradientConvergesOverRepeatedPasses) {
  const int levels[] = {4, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0, 0};
  const int w = 12, h = 5;
  std::vector<Cell> cells;
  for (int j = 0; j < h; ++j)
    for (int level : levels) cells.push_back(MakeCell(kShadeChars[static_cast<size_t>(level)], 0x09));
  // The blue of the middle row's cells and the largest step between neighbours.
  auto blues = [&](const std::vector<Cell>& g) {
    std::vector<int> b;
    for (int i = 0; i < w; ++i) {
      const Cell c = g[static_cast<size_t>(2 * w + i)];
      b.push_back(MixTable[CellAttr(c) & 0x7F][static_cast<size_t>(ShadeLevel(CellChar(c)))].b);
    }
    return b;
  };
  auto largestStep = [](const std::vector<int>& b) {
    int step = 0;
    for (size_t i = 1; i < b.size(); ++i) step = std::max(step, std::abs(b[i] - b[i - 1]));
    return step;
  };
  EXPECT_EQ(largestStep(blues(cells)), 15);

  int passes = 0;
  for (std::vector<Cell> next = BlendPass(cells, w, h); next != cells; next = BlendPass(cells, w, h)) {
    cells = next;
    ASSERT_LT(++passes, 10) << "no fixed point";
  }
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(blues(cells), (std::vector<int>{60, 60, 52, 44, 36, 30, 28, 21, 14, 7, 0, 0}));
  EXPECT_EQ(largestStep(blues(cells)), 8);
}

}  // namespace
