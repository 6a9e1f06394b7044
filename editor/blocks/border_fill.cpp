/*
 * Fills the connected area around the cursor. BorderFill takes the mode and character from the
 * argument or the fill prompt and copies the viewport's rows into a grid. It runs FloodFillGrid
 * there and copies the grid back. FillQualifies both marks the walls and stops the spread, since a
 * filled cell no longer differs from the fill.
 */
#include "editor/blocks/border_fill.h"

#include <algorithm>

#include "editor/blocks/fill_prompt.h"
#include "common/editor_state.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"

bool FillQualifies(Cell cell, const FillSpec& fill) {
  const uint8_t ch = CellChar(cell), attr = CellAttr(cell);
  if (IsBorderChar(ch)) return false;
  // Mode 'A' compares only the attribute and 'C' only the character; any other mode, 'B' included,
  // qualifies a cell when either differs.
  switch (fill.mode) {
    case 'A': return attr != fill.attr;
    case 'C': return ch != fill.ch;
    default: return attr != fill.attr || ch != fill.ch;
  }
}

int FloodFillGrid(std::vector<Cell>& cells, int w, int h, int x, int y, const FillSpec& fill) {
  auto at = [&](int i, int j) -> Cell& { return cells[static_cast<size_t>(j * w + i)]; };
  if (!FillQualifies(at(x, y), fill)) return 0;
  struct Pos {
    int x, y;
  };
  std::vector<Pos> stack{{x, y}};
  int changed = 0;
  // A filled cell no longer qualifies, so every cell is filled once and the
  // stack empties.
  while (!stack.empty()) {
    const Pos p = stack.back();
    stack.pop_back();
    Cell& c = at(p.x, p.y);
    if (!FillQualifies(c, fill)) continue;
    // Mode 'A' keeps the cell's character and 'C' keeps its attribute; any other mode writes both.
    const uint8_t ch = fill.mode == 'A' ? CellChar(c) : fill.ch;
    const uint8_t attr = fill.mode == 'C' ? CellAttr(c) : fill.attr;
    c = MakeCell(ch, attr);
    ++changed;
    if (p.x + 1 < w) stack.push_back({p.x + 1, p.y});
    if (p.x > 0) stack.push_back({p.x - 1, p.y});
    if (p.y + 1 < h) stack.push_back({p.x, p.y + 1});
    if (p.y > 0) stack.push_back({p.x, p.y - 1});
  }
  return changed;
}

bool BorderFill(CommandArg& arg) {
  FillSpec fill{static_cast<uint8_t>(arg.number), arg.character, CurrentAttr()};
  if (fill.mode == 0) fill.mode = FillPrompt('B', &fill.ch);
  if (fill.mode == 27) return false;

  const Viewport& view = View();
  const int x = CursorX(), y = CursorY();
  // A cursor outside the viewport, or a start cell that is a wall or already matches, returns
  // before any undo copy is taken.
  if (y < view.FirstRow || y > view.LastRow || !FillQualifies(GetCell(x, y), fill)) return false;
  SaveUndo(gPages.CurrentPage, false);
  // The viewport's rows lie one after the other in screen memory.
  Cell* const first = ScreenRowPtr(view.FirstRow);
  std::vector<Cell> cells(first, first + view.Height() * kScreenCols);
  // The cursor column is 1-based and the grid 0-based; e.g. a cursor at (10, FirstRow + 2) starts
  // the fill at grid cell (9, 2).
  FloodFillGrid(cells, kScreenCols, view.Height(), x - 1, y - view.FirstRow, fill);
  std::copy(cells.begin(), cells.end(), first);
  ++gPages.Changes;
  return true;
}
