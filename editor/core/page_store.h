// The pages in memory (eight user pages and the undo copy of the current
// one), the viewport that shows the current page between the top row and the
// status row, the copying between page buffer and screen, and undo.
//
// While the user types, the screen is the working copy of the lines in view:
// the buffer is authoritative only for the lines outside the viewport, until
// StorePage (or StoreRow) writes the view back.
#pragma once
#include <cstdint>
#include <vector>

#include "editor/core/last_block.h"
#include "common/file_info.h"
#include "editor/core/picture_meta.h"
#include "platform/screen_memory.h"

constexpr int kMinPageLines = 48;
constexpr int kMaxPageLines = 255;        // a page allocated by hand
constexpr int kMaxTallPageLines = 9999;  // a page a loaded picture made taller
constexpr int kLineBytes = 160;

struct Page {
  int Top = 0;    // page line on the viewport's first row, 1-based
  int Lines = 0;  // 0 = not allocated, else 48..kMaxTallPageLines
  std::vector<Cell> Buffer;  // Lines x 80 cells
  FileInfo File;             // meaningful while the page is not current
  PictureMeta Meta;          // the same
  int32_t SavedChanges = 0;
};

struct Viewport {
  int FirstRow = 2;
  int LastRow = 24;
  int StatusRow = 25;
  int Height() const { return LastRow - FirstRow + 1; }
};

struct PageStore {
  Page pages[9];  // 0 = undo copy of the current page, 1..8 user pages
  int PageCount = 8;
  int CurrentPage = 1;
  int32_t Changes = 0;
  int32_t UndoChanges = 0;
  FileInfo CurrentFile;
  PictureMeta CurrentMeta;
  BlockRect undoLastBlock;  // LastBlock as it was when the undo copy was taken
  Viewport view;
};

extern PageStore gPages;

inline Page& PageRec(int page) { return gPages.pages[page]; }
inline Page& Current() { return gPages.pages[gPages.CurrentPage]; }
inline const Viewport& View() { return gPages.view; }
void SetStatusRow(int statusRow);  // 25, 43 or 50: the viewport follows

// The page fill cell: a space in the blank colours.
Cell BlankCell();

// Buffer <-> screen.
void ShowLine(int line, int row, int page);
void StoreRow(int line, int row, int page);
void ShowPage(int page);
void StorePage(int page);

// Buffer access.
Cell GetPageCell(int x, int line, int page);  // no bounds check
void PutPageCell(int x, int line, int page, Cell cell);
Cell* PageLinePtr(int line, int page);
void ClearPage(int page);
void InsertPageLine(int line, int page);
void DeletePageLine(int line, int page);
int PageTop(int page);
int LastUsedLine();

// The page line shown on a viewport row.
inline int LineOfRow(int row) { return Current().Top + row - View().FirstRow; }

// View movement.
void ScrollViewUp(int page);
void ScrollViewDown(int page);
void MoveCursor(uint8_t scanCode, bool scroll);

// Memory and undo.
// A blank page of `lines` lines, brought within kMinPageLines..kMaxTallPageLines.
bool AllocPage(int page, int lines, bool force);
// Lengthens an allocated page to `lines` lines (at most kMaxTallPageLines), keeping its
// cells; the new lines are blank. Passes the memory check of AllocPage
// first, which keeps room for the undo copy to follow. True when the page
// now has at least that many lines.
bool GrowPage(int page, int lines);
void FreePage(int page);
// Makes an allocated page exactly `lines` lines long (within kMinPageLines..
// kMaxTallPageLines), keeping its cells (new lines blank) and its view
// within the page; no memory check. The undo history uses it to take a
// page's growth back and to redo it.
void SetPageLines(int page, int lines);
void SaveUndo(int page, bool announce);
void Undo(int page);
void InitPages();
// A store with no pages (what they held is dropped, not released: the
// machine's heap figures start afresh with it).
void ResetPageStore();
