// The colour arithmetic of Blend: what colour a cell shows as a mix of its
// foreground and background (by how much of the cell its character covers),
// and the cell that comes closest to the weighted average of a 3 x 3
// neighbourhood. Pure functions over a grid of cells; the command that runs
// them on the screen is in editor/blocks/blend.h.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/screen_memory.h"

// Space, the three shades and the full block: levels 0..4 of foreground.
inline constexpr std::array<uint8_t, 5> kShadeChars = {0x20, 0xB0, 0xB1, 0xB2, 0xDB};
// The level of every character that is not a shade: counted as a quarter
// of foreground, and never exchanged.
constexpr int kOtherCharLevel = 5;

// The red, green and blue weight (0..15) of each text colour.
struct ColourWeights {
  uint8_t r, g, b;
};
inline constexpr std::array<ColourWeights, 16> ColourComponents = {{
    {0, 0, 0},  {0, 0, 7},  {0, 7, 0},   {0, 7, 7},   {7, 0, 0},   {7, 0, 7},    {8, 4, 0},    {7, 7, 7},
    {4, 4, 4},  {0, 0, 15}, {0, 15, 0},  {0, 15, 15}, {15, 0, 0},  {15, 0, 15},  {15, 15, 0},  {15, 15, 15},
}};

// R, G, B of a mixed cell: four times a colour weight, at most 60.
struct Mix {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Mix&) const = default;
};

// For every attribute without blink (0..127) and level 0..5.
using MixTableType = std::array<std::array<Mix, 6>, 128>;
extern const MixTableType MixTable;

// The 3 x 3 weights, row by row from above-left; they add up to 24.
inline constexpr std::array<int, 9> kBlendWeights = {2, 3, 2, 3, 4, 3, 2, 3, 2};

// The index of ch in kShadeChars, or kOtherCharLevel.
int ShadeLevel(uint8_t ch);

// A w x h block of cells, row by row, read-only.
struct CellGridView {
  const Cell* cells = nullptr;
  int w = 0, h = 0;
  Cell At(int i, int j) const { return cells[j * w + i]; }
};

// The new cell for (i, j) of the grid (0-based, not on the grid's outer
// rows or columns): the attribute and shade that come closest to the
// weighted average of its neighbourhood. A cell holding another character
// keeps it and only takes new colours.
Cell BlendCell(const CellGridView& grid, int i, int j);

// One pass over the grid: every inner cell for which inBlock(i, j) holds
// (all when inBlock is empty) recomputed from the cells as they were before
// the pass. The grid's outer rows and columns only feed their neighbours.
using BlockTest = std::vector<bool>;  // w x h, row by row; empty: every cell
std::vector<Cell> BlendPass(const std::vector<Cell>& cells, int w, int h, const BlockTest& inBlock = {});
