// The bit mask of a marked block: which cells of its bounding rectangle
// belong to it. One mask at a time, created by marking and freed by the
// command that used it.
#pragma once
#include <cstdint>
#include <vector>

struct RegionMask {
  int left = 0, top = 0, right = 0, bottom = 0;  // screen columns and rows; left = 0: no mask
  std::vector<uint8_t> bits;  // bit i of the cell index (x - left) + width x (y - top)
  bool RegionFull = false;    // every bit set: the test can be skipped
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

struct RegionState {
  RegionMask mask;
};

extern RegionState gRegion;

void ResetRegion();

inline bool RegionExists() { return gRegion.mask.left != 0; }

// Creates the all-clear mask, clamped to columns 1-80 and the viewport rows.
// A mask that still exists is a program error: it tells the user and stops.
void AllocRegion(int left, int top, int right, int bottom);
void FreeRegion();
void FillRegion();
// The cell's bit; (x, y) lies within the mask's bounds.
bool InRegion(int x, int y);
void MarkRegionCell(int x, int y, bool show, bool set);
void ToggleRegionBit(int x, int y);
// Whether a screen cell belongs to the block: RegionFull first, the bit only
// for shaped blocks; cells outside the bounds never belong. With no mask the
// block is the caller's plain rectangle: every cell belongs.
bool CellInBlock(int x, int y);
// Shows a marked cell: its attribute XOR 11 hex, so toggling twice undoes it.
void ToggleHighlight(int x, int y);
