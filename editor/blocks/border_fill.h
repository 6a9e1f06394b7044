// Alt-V: fills the area around the cursor that line-drawing, shade and
// block characters (B0..DF hex) enclose, or the whole viewport when none
// encloses it.
#pragma once
#include <cstdint>
#include <vector>

#include "editor/core/command_table.h"
#include "platform/screen_memory.h"

// Shades, line-drawing and block characters: the walls of a border fill.
inline bool IsBorderChar(uint8_t ch) { return ch >= 0xB0 && ch <= 0xDF; }

// What a fill writes: mode 'A' (attribute), 'C' (character) or 'B' (both).
struct FillSpec {
  uint8_t mode = 'B';
  uint8_t ch = 0;
  uint8_t attr = 0;
};

// True when the fill would change the cell and the cell is no wall.
bool FillQualifies(Cell cell, const FillSpec& fill);

// The 4-connected flood fill over a w x h grid (row by row) from (x, y),
// 0-based; returns the number of cells it changed (0 when the start cell
// does not qualify).
int FloodFillGrid(std::vector<Cell>& cells, int w, int h, int x, int y, const FillSpec& fill);

// The command: fills the viewport area from the cursor in the drawing
// colours, in the mode and with the character of the argument (number and
// character, as the fill prompt gives them); a mode of 0 asks for them.
bool BorderFill(CommandArg& arg);
