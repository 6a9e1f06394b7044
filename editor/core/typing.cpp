/*
 * Edits the viewport's screen cells for the editing loop: typing, inserting and deleting cells,
 * word moves, boxes and tab stops. Cell edits write the screen rows directly. Line edits first
 * store the view into the page, change the page, then show it again. Each change bumps
 * gPages.Changes. DeleteLine keeps the removed line in gTyping so that UndeleteLine can put it
 * back.
 */
#include "editor/core/typing.h"

#include <algorithm>

#include "common/editor_state.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"
#include "platform/console.h"
#include "platform/key_codes.h"

TypingState gTyping;

namespace {

// Each row holds the horizontal, vertical, top-left, bottom-left, top-right and bottom-right
// characters, and is indexed by character set minus one.
constexpr uint8_t kBoxStyles[4][6] = {
    {196, 179, 218, 192, 191, 217},  // single
    {205, 186, 201, 200, 187, 188},  // double
    {196, 186, 214, 211, 183, 189},  // single horizontal, double vertical
    {205, 179, 213, 212, 184, 190},  // double horizontal, single vertical
};

void CountChange() { ++gPages.Changes; }

// Cells x..79 of the cursor row move one column right; cell x becomes blank.
void OpenCell() {
  const int x = CursorX(), y = CursorY();
  Cell* row = ScreenRowPtr(y);
  // For x = 5, columns 5..79 move to 6..80; the old column 80 is lost.
  std::move_backward(row + x - 1, row + kScreenCols - 1, row + kScreenCols);
  row[x - 1] = BlankCell();
}

int CursorLine() { return LineOfRow(CursorY()); }

}  // namespace

void ResetTyping() { gTyping = TypingState{}; }

void TypeChar(uint8_t ch) {
  if (gEditor.INSERT) OpenCell();
  PutCell(CursorX(), CursorY(), MakeCell(ch, CurrentAttr()));
  CountChange();
}

void InsertCell() {
  OpenCell();
  CountChange();
}

void DeleteCell() {
  const int x = CursorX(), y = CursorY();
  if (gEditor.INSERT) {
    Cell* row = ScreenRowPtr(y);
    // Columns x+1..80 move one place left, and column 80 becomes blank. In overwrite mode only a
    // space in the current colour is written.
    std::move(row + x, row + kScreenCols, row + x - 1);
    row[kScreenCols - 1] = BlankCell();
    CountChange();
  } else {
    PutCell(x, y, MakeCell(' ', CurrentAttr()));
  }
}

void InsertLine() {
  const int page = gPages.CurrentPage;
  // Storing first keeps any unstored typing on screen, because ShowPage redraws the view from the
  // page.
  StorePage(page);
  InsertPageLine(CursorLine(), page);
  ShowPage(page);
  CountChange();
}

void DeleteLine() {
  const int page = gPages.CurrentPage;
  StorePage(page);
  const Cell* line = PageLinePtr(CursorLine(), page);
  // Copied before DeletePageLine, while the line still exists.
  std::copy_n(line, kScreenCols, gTyping.DeletedLine.begin());
  gTyping.hasDeletedLine = true;
  DeletePageLine(CursorLine(), page);
  ShowPage(page);
  CountChange();
}

void UndeleteLine() {
  if (!gTyping.hasDeletedLine) return;
  InsertLine();
  // InsertLine has just shown the page, so the restored cells go onto the screen row and reach the
  // page at the next store.
  std::copy(gTyping.DeletedLine.begin(), gTyping.DeletedLine.end(), ScreenRowPtr(CursorY()));
}

void SplitLine() {
  const int x = CursorX(), y = CursorY();
  if (y >= View().LastRow) return;
  const int page = gPages.CurrentPage;
  StorePage(page);
  const int line = CursorLine();
  InsertPageLine(line + 1, page);
  Cell* upper = PageLinePtr(line, page);
  Cell* lower = PageLinePtr(line + 1, page);
  // Column x onward moves to the new line: with x = 10, columns 10..80 become columns 1..71 below,
  // and the upper line is blanked from column 10.
  std::copy(upper + x - 1, upper + kScreenCols, lower);
  std::fill(upper + x - 1, upper + kScreenCols, BlankCell());
  ShowPage(page);
  SetCursorPos(1, y + 1);
  CountChange();
}

void NextWord() {
  const int y = CursorY();
  int c = CursorX();
  while (c < kScreenCols && GetChar(c, y) != ' ') ++c;
  while (c < kScreenCols && GetChar(c, y) == ' ') ++c;
  SetCursorPos(c, y);
}

void PrevWord() {
  const int y = CursorY();
  int c = CursorX() - 1;
  while (c >= 1 && GetChar(c, y) == ' ') --c;
  while (c >= 1 && GetChar(c, y) != ' ') --c;
  // The scan ends one column before the word, so c + 1 is the word's first column, or column 1.
  SetCursorPos(c + 1, y);
}

void DrawBox(int x1, int y1, int x2, int y2) {
  const int set = gCharSet.CurrentCharSet;
  // Sets outside 1..4 fall back to set 2, the double style.
  const uint8_t* st = kBoxStyles[(set >= 1 && set <= 4 ? set : 2) - 1];
  const uint8_t a = TextAttr();
  for (int x = x1 + 1; x < x2; ++x) {
    PutCell(x, y1, MakeCell(st[0], a));
    PutCell(x, y2, MakeCell(st[0], a));
  }
  for (int y = y1 + 1; y < y2; ++y) {
    PutCell(x1, y, MakeCell(st[1], a));
    PutCell(x2, y, MakeCell(st[1], a));
  }
  PutCell(x1, y1, MakeCell(st[2], a));
  PutCell(x1, y2, MakeCell(st[3], a));
  PutCell(x2, y1, MakeCell(st[4], a));
  PutCell(x2, y2, MakeCell(st[5], a));
}

Cell InvertedCursorCell(Cell under) {
  const uint8_t attr = CellAttr(under);
  if (!gEditor.INVERTUNDERCURSOR || CellChar(under) == ' ') return under;
  // With attr 0x19, the foreground 9 toggled gives 1, which equals the background 1, so the cell
  // stays as it is.
  if (((attr & 0x0F) ^ 8) == ((attr >> 4) & 7)) return under;
  return MakeCell(CellChar(under), static_cast<uint8_t>(attr ^ 8));
}

void CursorRight() { MoveCursor(scan::Right, true); }

int PreviousTabStop(int x, int tabSize) {
  if (x <= 1 || tabSize < 1) return 0;
  // With t = 4, x = 10 gives 8 / 4 * 4 + 1 = 9, and x = 9 gives 5.
  return (x - 2) / tabSize * tabSize + 1;
}
