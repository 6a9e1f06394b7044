// The text screen's memory: 80 x 50 cells of character + attribute, the
// single array that every program draws into and every backend shows.
#pragma once
#include <cstdint>

#include "platform/cell.h"

constexpr int kScreenMaxRows = 50;

// A region that moved by whole rows: a renderer may turn it into a terminal
// scroll instead of repainting every row. Rows are 1-based and inclusive;
// lines > 0 means the content moved up (delete line), < 0 down (insert line).
struct ScrollHint {
  int top = 0;
  int bottom = 0;
  int lines = 0;
};

struct ScreenMemory {
  Cell cells[kScreenMaxRows * kScreenCols];
  int rows = 25;  // visible rows of the current text mode: 25, 43 or 50
  // Scrolls done since the last display update, in order; a renderer that
  // cannot use them just diffs the cells.
  static constexpr int kMaxHints = 8;
  ScrollHint hints[kMaxHints];
  int hintCount = 0;
  bool hintsOverflowed = false;
};

extern ScreenMemory gScreen;

// Every cell := space in attribute 7, 25 rows, no hints.
void ResetScreenMemory();

inline Cell* ScreenCellPtr(int x, int y) { return &gScreen.cells[(y - 1) * kScreenCols + (x - 1)]; }
inline Cell* ScreenRowPtr(int y) { return &gScreen.cells[(y - 1) * kScreenCols]; }

// Records that rows top..bottom (full width) moved by `lines`.
void NoteScroll(int top, int bottom, int lines);
