// The window's icon: a little screen-art picture of 6 x 3 cells in the VGA
// font and colours, 48 x 48 pixels. data/desktop/txq.png is the same picture
// for the desktop (tools/make_icon.sh draws it with txq --render).
#pragma once
#include <cstdint>

#include "platform/cell.h"

constexpr int kIconCols = 6, kIconRows = 3;
constexpr int kIconSize = 48;

// The cells, row by row.
extern const Cell kIconCells[kIconRows * kIconCols];

// The icon's pixels as 0xAARRGGBB, row by row.
void IconPixels(uint32_t argb[kIconSize * kIconSize]);
