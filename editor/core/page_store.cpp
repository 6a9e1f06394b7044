/*
 * Keeps the eight user pages and the undo copy as vectors of kScreenCols-cell lines and copies
 * lines between them and the text screen. The viewport shows the current page from line Top onward
 * on rows FirstRow..LastRow. Scrolling and page movement store the rows that leave the screen back
 * into the buffer before they show new ones. Allocation checks the largest free block and reports
 * each change in buffer size to the heap accounting through NoteHeapUse. SaveUndo fills page 0
 * from the stored screen, and Undo swaps the page with it.
 */
#include "editor/core/page_store.h"

#include <algorithm>
#include <cstring>

#include "common/editor_state.h"
#include "common/screen_access.h"
#include "platform/console.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

PageStore gPages;

void SetStatusRow(int statusRow) {
  // The viewport always ends on the row above the status line: status row 50 gives rows
  // FirstRow..49.
  gPages.view.StatusRow = statusRow;
  gPages.view.LastRow = statusRow - 1;
}

Cell BlankCell() { return MakeCell(' ', BlankAttr()); }

Cell* PageLinePtr(int line, int page) { return &PageRec(page).Buffer[static_cast<size_t>(line - 1) * kScreenCols]; }

// A line is copied raw as kLineBytes bytes, so the screen row and the buffer line must have the
// same cell layout.
void ShowLine(int line, int row, int page) { std::memcpy(ScreenRowPtr(row), PageLinePtr(line, page), kLineBytes); }

void StoreRow(int line, int row, int page) { std::memcpy(PageLinePtr(line, page), ScreenRowPtr(row), kLineBytes); }

void ShowPage(int page) {
  const Viewport& v = View();
  for (int r = v.FirstRow; r <= v.LastRow; ++r) ShowLine(PageRec(page).Top + r - v.FirstRow, r, page);
}

void StorePage(int page) {
  const Viewport& v = View();
  for (int r = v.FirstRow; r <= v.LastRow; ++r) StoreRow(PageRec(page).Top + r - v.FirstRow, r, page);
}

Cell GetPageCell(int x, int line, int page) { return PageRec(page).Buffer[static_cast<size_t>(line - 1) * kScreenCols + (x - 1)]; }

void PutPageCell(int x, int line, int page, Cell cell) {
  Page& p = PageRec(page);
  // Unlike GetPageCell, a write outside the page is dropped.
  if (line < 1 || line > p.Lines || x < 1 || x > kScreenCols) return;
  p.Buffer[static_cast<size_t>(line - 1) * kScreenCols + (x - 1)] = cell;
}

namespace {
void BlankLine(int line, int page) {
  Cell* l = PageLinePtr(line, page);
  std::fill(l, l + kScreenCols, BlankCell());
}
}  // namespace

void ClearPage(int page) {
  Page& p = PageRec(page);
  std::fill(p.Buffer.begin(), p.Buffer.end(), BlankCell());
}

void InsertPageLine(int line, int page) {
  Page& p = PageRec(page);
  if (line < 1 || line > p.Lines) return;
  std::memmove(PageLinePtr(line, page) + kScreenCols, PageLinePtr(line, page),
               static_cast<size_t>(p.Lines - line) * kLineBytes);
  BlankLine(line, page);
}

void DeletePageLine(int line, int page) {
  Page& p = PageRec(page);
  if (line < 1 || line > p.Lines) return;
  // This is the reverse: the lines after `line` move up by one and the last line is blanked. For
  // the last line, zero bytes are moved.
  std::memmove(PageLinePtr(line, page), PageLinePtr(line, page) + kScreenCols,
               static_cast<size_t>(p.Lines - line) * kLineBytes);
  BlankLine(p.Lines, page);
}

int PageTop(int page) { return PageRec(page).Top; }

// Scans from the bottom for the first line with a non-space character or a background other than
// the blank background; foreground and blink are not counted. It returns 0 when every line is
// blank. It reads only the buffer, which holds the lines in view only after StorePage.
int LastUsedLine() {
  const Page& p = Current();
  for (int line = p.Lines; line >= 1; --line) {
    const Cell* l = &p.Buffer[static_cast<size_t>(line - 1) * kScreenCols];
    for (int x = 0; x < kScreenCols; ++x)
      if (CellChar(l[x]) != ' ' || ((CellAttr(l[x]) >> 4) & 7) != gPageFill.BlankBack) return line;
  }
  return 0;
}

// Only the bottom row leaves the screen, so only it is stored. InsLine moves the window down one
// row in the blank colours, and the line above the old top fills the freed first row.
void ScrollViewUp(int page) {
  Page& p = PageRec(page);
  const Viewport& v = View();
  if (p.Top <= 1) return;
  int x = CursorX(), y = CursorY();
  StoreRow(p.Top + v.LastRow - v.FirstRow, v.LastRow, page);
  uint8_t drawing = TextAttr();
  SetWindow(1, v.FirstRow, kScreenCols, v.LastRow);
  SetTextColors(gPageFill.BlankFore, gPageFill.BlankBack);
  GotoXY(1, 1);
  InsLine();
  SetTextAttr(drawing);
  --p.Top;
  ShowLine(p.Top, v.FirstRow, page);
  FullWindow();
  SetCursorPos(x, y);
}

void ScrollViewDown(int page) {
  Page& p = PageRec(page);
  const Viewport& v = View();
  // ScrollViewDown stops when the last page line is on the last row: with 48 lines and rows 2..24,
  // Top stops at 26.
  if (p.Top >= p.Lines + v.FirstRow - v.LastRow) return;
  int x = CursorX(), y = CursorY();
  StoreRow(p.Top, v.FirstRow, page);
  uint8_t drawing = TextAttr();
  SetWindow(1, v.FirstRow, kScreenCols, v.LastRow);
  SetTextColors(gPageFill.BlankFore, gPageFill.BlankBack);
  GotoXY(1, 1);
  DelLine();
  SetTextAttr(drawing);
  ++p.Top;
  ShowLine(p.Top + v.LastRow - v.FirstRow, v.LastRow, page);
  FullWindow();
  SetCursorPos(x, y);
}

// Without scroll, the cursor moves only within the viewport, and PgUp/PgDn go to its first or last
// row. Left at column 1 goes to column 80 of the row above, and Right at column 80 goes to column
// 1 of the row below, through the Up/Down cases. Without scroll on the last row, Right goes to
// column 1 of the same row.
void MoveCursor(uint8_t scanCode, bool scroll) {
  const Viewport& v = View();
  const int page = gPages.CurrentPage;
  Page& p = Current();
  const int h = v.Height();
  int x = CursorX(), y = CursorY();
  switch (scanCode) {
    case scan::Up:
      if (y == v.FirstRow) {
        if (scroll) ScrollViewUp(page);
      } else {
        SetCursorPos(x, y - 1);
      }
      break;
    case scan::Down:
      if (y == v.LastRow) {
        if (scroll) ScrollViewDown(page);
      } else {
        SetCursorPos(x, y + 1);
      }
      break;
    case scan::Left:
      if (x > 1) {
        SetCursorPos(x - 1, y);
      } else if (y != v.FirstRow) {
        MoveCursor(scan::Up, scroll);
        SetCursorPos(80, CursorY());
      }
      break;
    case scan::Right:
      if (x < 80) {
        SetCursorPos(x + 1, y);
      } else {
        MoveCursor(scan::Down, scroll);
        SetCursorPos(1, CursorY());
      }
      break;
    case scan::PgUp:
      if (!scroll) {
        SetCursorPos(1, v.FirstRow);
        break;
      }
      StorePage(page);
      if (p.Top - h < 1) SetCursorPos(1, v.FirstRow);
      p.Top = std::max(1, p.Top - h);
      ShowPage(page);
      break;
    case scan::PgDn:
      if (!scroll) {
        SetCursorPos(1, v.LastRow);
        break;
      }
      StorePage(page);
      // On a 48-line page with h 23 and Top 20: 20 + 46 - 1 = 65 >= 48, so the cursor goes to the
      // last row and Top becomes min(26, 43) = 26.
      if (p.Top + 2 * h - 1 >= p.Lines) SetCursorPos(1, v.LastRow);
      p.Top = std::min(p.Lines - h + 1, p.Top + h);
      ShowPage(page);
      break;
    case scan::CtrlPgUp:
      if (!scroll) break;
      StorePage(page);
      SetCursorPos(1, v.FirstRow);
      p.Top = 1;
      ShowPage(page);
      break;
    case scan::CtrlPgDn:
      if (!scroll) break;
      StorePage(page);
      SetCursorPos(1, v.LastRow);
      p.Top = p.Lines - h + 1;
      ShowPage(page);
      break;
    default: break;
  }
}

namespace {
int64_t BufferBytes(int lines) { return static_cast<int64_t>(lines) * kLineBytes; }

// Room for a page of `lines` lines, the reserve, and an undo copy as large
// as the largest page.
bool MemoryAllows(int lines) {
  int64_t largest = BufferBytes(lines);
  for (int n = 1; n <= 8; ++n) largest = std::max(largest, BufferBytes(PageRec(n).Lines));
  // For a 48-line page with no larger page present: need = 7680 + 40000 + 7680 = 55360 bytes, and
  // the largest free block must exceed that.
  const int64_t need = BufferBytes(lines) + 40000 + largest;
  return LargestFreeBlock() > need;
}
}  // namespace

bool AllocPage(int page, int lines, bool force) {
  // Sizes are clamped here, so AllocPage allows up to kMaxTallPageLines; force skips only the
  // memory check.
  lines = std::clamp(lines, kMinPageLines, kMaxTallPageLines);
  if (!force && !MemoryAllows(lines)) return false;
  // Any previous buffer of this page is released, and its heap note taken back, before the new one
  // is counted.
  FreePage(page);
  Page& p = PageRec(page);
  p.Buffer.assign(static_cast<size_t>(lines) * kScreenCols, BlankCell());
  NoteHeapUse(BufferBytes(lines));
  p.Lines = lines;
  p.Top = 1;
  p.File = FileInfoDefaults();
  p.Meta = PictureMeta{};
  p.SavedChanges = 0;
  return true;
}

bool GrowPage(int page, int lines) {
  Page& p = PageRec(page);
  // An unallocated page is never grown. A request no larger than the page succeeds with no change.
  if (p.Lines == 0 || lines > kMaxTallPageLines) return false;
  if (lines <= p.Lines) return true;
  if (!MemoryAllows(lines)) return false;
  // Exactly the new size, as AllocPage gives: nothing spare behind the last
  // line. The vector's hidden spare room keeps a load that grows the page
  // line by line from copying it at every line.
  p.Buffer.resize(static_cast<size_t>(lines) * kScreenCols, BlankCell());
  // Only the added lines are counted: growing 48 lines to 60 notes 12 * 160 = 1920 bytes.
  NoteHeapUse(BufferBytes(lines - p.Lines));
  p.Lines = lines;
  return true;
}

void FreePage(int page) {
  Page& p = PageRec(page);
  // An unallocated page is released and noted only when it had lines; Top still goes back to 1.
  if (p.Lines != 0) {
    NoteHeapUse(-BufferBytes(p.Lines));
    p.Buffer.clear();
    p.Buffer.shrink_to_fit();
  }
  p.Lines = 0;
  p.Top = 1;
}

void SetPageLines(int page, int lines) {
  Page& p = PageRec(page);
  lines = std::clamp(lines, kMinPageLines, kMaxTallPageLines);
  if (p.Lines == 0 || lines == p.Lines) return;
  // The page can also shrink, which drops the cells of the cut lines, and the heap note is then
  // negative. Shrinking to 48 lines with rows 2..24 limits Top to 26.
  p.Buffer.resize(static_cast<size_t>(lines) * kScreenCols, BlankCell());
  p.Buffer.shrink_to_fit();
  NoteHeapUse(BufferBytes(lines - p.Lines));
  p.Lines = lines;
  const int maxTop = std::max(1, p.Lines + View().FirstRow - View().LastRow);
  p.Top = std::clamp(p.Top, 1, maxTop);
}

void SaveUndo(int page, bool announce) {
  // The copy is made with force, so it exists whatever the memory check would say. The screen is
  // stored first so the copy includes the lines in view.
  FreePage(0);
  AllocPage(0, PageRec(page).Lines, true);
  StorePage(page);
  PageRec(0).Buffer = PageRec(page).Buffer;
  if (announce) {
    int x = CursorX(), y = CursorY();
    uint8_t attr = TextAttr();
    SetTextColors(gEditor.STATFG, gEditor.STATBG);
    SetCursorPos(1, View().StatusRow);
    ClrEol();
    WriteStr(std::string(35, ' ') + "UNDO SAVED");
    SetTextAttr(attr);
    // The cursor is hidden during the one-second notice, and its shape is restored from the high
    // and low bytes of the saved value.
    uint16_t shape = GetCursorShape();
    ShowCursor(false);
    Delay(1000);
    SetCursorShape(shape >> 8, shape & 0xFF);
    SetCursorPos(x, y);
  }
  gPages.UndoChanges = gPages.Changes;
  gPages.undoLastBlock = gBlocks.LastBlock;
}

// Undo is a swap, so a second Undo redoes: the page takes the copy's buffer and line count, page 0
// keeps the former state, and the change counts and LastBlock swap as well.
void Undo(int page) {
  StorePage(page);
  Page& p = PageRec(page);
  Page& u = PageRec(0);
  // The undo copy has the page's size unless a step of the undo history
  // took a load's growth back since: the page then takes the copy's size.
  // A missing copy can never corrupt the page.
  if (u.Lines != 0) {
    std::swap(p.Buffer, u.Buffer);
    std::swap(p.Lines, u.Lines);
    const int maxTop = std::max(1, p.Lines + View().FirstRow - View().LastRow);
    p.Top = std::clamp(p.Top, 1, maxTop);
  }
  ShowPage(page);
  std::swap(gPages.Changes, gPages.UndoChanges);
  std::swap(gBlocks.LastBlock, gPages.undoLastBlock);
}

void InitPages() {
  for (int n = 0; n <= 8; ++n) {
    FreePage(n);
    Page& p = PageRec(n);
    // Top is set to 0 after FreePage set it to 1; AllocPage sets it to 1 again.
    p.Top = 0;
    p.SavedChanges = 0;
    p.File = FileInfoDefaults();
    p.Meta = PictureMeta{};
  }
}

void ResetPageStore() {
  gPages = PageStore{};
  InitPages();
}
