/*
 * Text output on the screen memory through one global state: a window in absolute, inclusive
 * coordinates, a cursor and a text attribute. GotoXY and WhereX/WhereY convert between
 * window-relative and absolute positions. WriteChar wraps at the window's right edge and scrolls
 * the window at its bottom. InsLine and DelLine use the same scrolls from the cursor row. Mode
 * changes set gScreen.rows and then fit the window to it.
 */
#include "platform/console.h"

#include <algorithm>
#include <cstring>

#include "platform/machine.h"
#include "platform/screen_memory.h"

ConsoleState gConsole;

void ResetConsole() {
  gConsole = ConsoleState{};
  // The default struct has 25 rows, so the window's bottom is set to the screen's current row
  // count instead.
  gConsole.winBottom = gScreen.rows;
}

void SetWindow(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > kScreenCols || y2 > gScreen.rows || x1 > x2 || y1 > y2) return;
  gConsole.winLeft = x1;
  gConsole.winTop = y1;
  gConsole.winRight = x2;
  gConsole.winBottom = y2;
  gConsole.cursorX = x1;
  gConsole.cursorY = y1;
}

void FullWindow() { SetWindow(1, 1, kScreenCols, gScreen.rows); }

void GotoXY(int x, int y) {
  int ax = gConsole.winLeft + x - 1;
  int ay = gConsole.winTop + y - 1;
  // With the window's corner at (11,6), GotoXY(1,1) puts the cursor at absolute (11,6).
  // GotoXY(71,1) gives x 81, past winRight 80, and is ignored.
  if (x < 1 || y < 1 || ax > gConsole.winRight || ay > gConsole.winBottom) return;
  gConsole.cursorX = ax;
  gConsole.cursorY = ay;
}

int WhereX() { return gConsole.cursorX - gConsole.winLeft + 1; }
int WhereY() { return gConsole.cursorY - gConsole.winTop + 1; }

namespace {

Cell BlankInAttr() { return MakeCell(' ', gConsole.textAttr); }

void FillRow(int y, int x1, int x2, Cell c) { std::fill(ScreenCellPtr(x1, y), ScreenCellPtr(x2, y) + 1, c); }

int WindowWidth() { return gConsole.winRight - gConsole.winLeft + 1; }
bool WindowIsFullWidth() { return gConsole.winLeft == 1 && gConsole.winRight == kScreenCols; }

// Moves rows top..bottom of the window up by one (the top row falls off).
void ScrollUp(int top) {
  int bottom = gConsole.winBottom;
  size_t bytes = static_cast<size_t>(WindowWidth()) * sizeof(Cell);
  for (int y = top; y < bottom; ++y) std::memmove(ScreenCellPtr(gConsole.winLeft, y), ScreenCellPtr(gConsole.winLeft, y + 1), bytes);
  FillRow(bottom, gConsole.winLeft, gConsole.winRight, BlankInAttr());
  // Only a scroll across whole screen rows is passed to NoteScroll, with 1 for up and -1 for down.
  if (WindowIsFullWidth() && bottom > top) NoteScroll(top, bottom, 1);
}

void ScrollDown(int top) {
  int bottom = gConsole.winBottom;
  size_t bytes = static_cast<size_t>(WindowWidth()) * sizeof(Cell);
  for (int y = bottom; y > top; --y) std::memmove(ScreenCellPtr(gConsole.winLeft, y), ScreenCellPtr(gConsole.winLeft, y - 1), bytes);
  FillRow(top, gConsole.winLeft, gConsole.winRight, BlankInAttr());
  if (WindowIsFullWidth() && bottom > top) NoteScroll(top, bottom, -1);
}

void LineFeed() {
  if (gConsole.cursorY < gConsole.winBottom)
    ++gConsole.cursorY;
  else
    ScrollUp(gConsole.winTop);
}

}  // namespace

void ClrScr() {
  for (int y = gConsole.winTop; y <= gConsole.winBottom; ++y) FillRow(y, gConsole.winLeft, gConsole.winRight, BlankInAttr());
  gConsole.cursorX = gConsole.winLeft;
  gConsole.cursorY = gConsole.winTop;
}

void ClrEol() { FillRow(gConsole.cursorY, gConsole.cursorX, gConsole.winRight, BlankInAttr()); }

void InsLine() { ScrollDown(gConsole.cursorY); }

void DelLine() { ScrollUp(gConsole.cursorY); }

void WriteChar(uint8_t ch) {
  switch (ch) {
    // Bell, backspace, LF and CR move the cursor or sound but write no cell. Backspace stops at
    // the window's left edge.
    case 7: Bell(); return;
    case 8:
      if (gConsole.cursorX > gConsole.winLeft) --gConsole.cursorX;
      return;
    case 10: LineFeed(); return;
    case 13: gConsole.cursorX = gConsole.winLeft; return;
    default: break;
  }
  *ScreenCellPtr(gConsole.cursorX, gConsole.cursorY) = MakeCell(ch, gConsole.textAttr);
  // Writing in the last column of the bottom row wraps to the left edge and scrolls the window up
  // one row.
  if (++gConsole.cursorX > gConsole.winRight) {
    gConsole.cursorX = gConsole.winLeft;
    LineFeed();
  }
}

void WriteStr(std::string_view text) {
  for (char c : text) WriteChar(static_cast<uint8_t>(c));
}

void WriteLn(std::string_view text) {
  WriteStr(text);
  WriteChar(13);
  WriteChar(10);
}

uint8_t TextAttr() { return gConsole.textAttr; }
void SetTextAttr(uint8_t attr) { gConsole.textAttr = attr; }

void HideRowsBelow(int rows) {
  // Only a shrink acts; a larger count changes nothing. The top is pulled down with the bottom so
  // the window keeps at least one row.
  rows = std::clamp(rows, kFewestTextRows, kScreenMaxRows);
  if (rows >= gScreen.rows) return;
  gScreen.rows = rows;
  gConsole.winBottom = std::min(gConsole.winBottom, rows);
  gConsole.winTop = std::min(gConsole.winTop, gConsole.winBottom);
}

void SetTextMode(int rows) {
  gScreen.rows = std::clamp(rows, kFewestTextRows, kScreenMaxRows);
  gConsole.winLeft = 1;
  gConsole.winTop = 1;
  gConsole.winRight = kScreenCols;
  gConsole.winBottom = gScreen.rows;
  ClrScr();
}
