/*
 * Provides the screen commands: line adjustment, scroll mode, the ruler, tab size, clearing the
 * page, and showing or removing solid spaces. RegisterScreenCommands binds them to command ids.
 * Scroll mode and the ruler each run a ModeScope loop that reads keys through their own KeyTable,
 * whose bindings call ScrollArea, RulerMove or RulerUnder. These handlers share gScrollRuler:
 * ScrollMode stores its rectangle there before the loop, and Ruler keeps the crossing position and
 * a saved copy of the screen there. Adjusting and scrolling change the screen cells directly and
 * count each change in gPages.Changes.
 */
#include "editor/core/screen_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/line_input.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "common/text_utils.h"
#include "editor/core/key_table.h"
#include "editor/core/key_wait.h"
#include "editor/core/page_store.h"
#include "editor/core/status_line.h"
#include "platform/console.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

ScrollRulerState gScrollRuler;

void ResetScrollRuler() { gScrollRuler = ScrollRulerState{}; }

namespace {

// A space on the page background, whatever its foreground.
bool IsBlankForAdjust(Cell c) { return CellChar(c) == ' ' && ((CellAttr(c) >> 4) & 7) == gPageFill.BlankBack; }

void WriteStatus(int x, std::string_view text) { PutStatusText(x, text, StatusAttr()); }

// The status row cleared in the status colours with the text from column x.
void StatusText(int x, std::string_view text) {
  // Blanks from column x to the right edge before writing, so no older, longer text stays behind
  // the new one.
  const int y = View().StatusRow;
  for (int c = x; c <= kScreenCols; ++c) PutCell(c, y, MakeCell(' ', StatusAttr()));
  WriteStatus(x, text);
}

// Restores the drawing colours and puts the cursor back where the command leaves the user.
void BackToDrawing(int cx, int cy) {
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  SetCursorPos(cx, cy);
}

// Drops every key still waiting.
void DropWaitingKeys() {
  while (KeyWaiting()) ReadKey();
}

// --- The ruler ---

Cell SavedCell(const RulerView& v, int x, int y) { return v.saved[static_cast<size_t>((y - 1) * kScreenCols + (x - 1))]; }

// Every tenth column shows its tens digit, every fifth a plus and the rest a dash: column 40 gives
// '4', column 45 '+'.
uint8_t HorizontalMark(int i) { return i % 10 == 0 ? static_cast<uint8_t>('0' + i / 10 % 10) : i % 10 == 5 ? '+' : '-'; }

// Counts from row 1 as zero, so row 1 shows '0', row 6 '+', row 11 '1' and the others a bar.
uint8_t VerticalMark(int j) {
  const int k = j - 1;
  return k % 10 == 0 ? static_cast<uint8_t>('0' + k / 10 % 10) : k % 10 == 5 ? '+' : '|';
}

// Tests the saved cell rather than the live one, because the live one may already hold a mark from
// this pass, as at the crossing.
void PutRulerCell(const RulerView& v, int x, int y, uint8_t ch) {
  if (v.under) {
    // Only over the empty page: a space on the page background without blink.
    const Cell s = SavedCell(v, x, y);
    if (CellChar(s) != ' ' || (CellAttr(s) & 0xF0) != (gPageFill.BlankBack << 4)) return;
  }
  PutCell(x, y, MakeCell(ch, StatusAttr()));
}

void DrawRulers(const RulerView& v) {
  const Viewport& view = View();
  // Each pass first restores the view from the saved copy, so the marks of the previous position
  // vanish before the new ones are drawn.
  for (int y = view.FirstRow; y <= view.LastRow; ++y)
    std::copy_n(&v.saved[static_cast<size_t>((y - 1) * kScreenCols)], kScreenCols, ScreenRowPtr(y));
  for (int i = 1; i <= kScreenCols; ++i) PutRulerCell(v, i, v.r, HorizontalMark(i));
  for (int j = view.FirstRow; j <= view.LastRow; ++j) PutRulerCell(v, v.c, j, VerticalMark(j));
  // The crossing is drawn last, so it replaces the marks both rulers put there.
  PutRulerCell(v, v.c, v.r, 4);
}

// --- The keys of the scroll mode and the ruler ---

bool ScrollArea(CommandArg& arg) {
  const ScrollRulerState& m = gScrollRuler;
  // The arrow's scan code from the binding picks the direction; the rectangle is the one
  // ScrollMode stored.
  ScrollRect(static_cast<uint8_t>(arg.number), m.x1, m.y1, m.x2, m.y2);
  return true;
}

bool RulerMove(CommandArg& arg) {
  RulerView& v = gScrollRuler.ruler;
  const Viewport& view = View();
  switch (arg.number) {
    // Moving off an edge wraps to the other: up from the first view row lands on the last, and
    // right from the last column lands on column 1.
    case scan::Up: v.r = v.r == view.FirstRow ? view.LastRow : v.r - 1; break;
    case scan::Down: v.r = v.r == view.LastRow ? view.FirstRow : v.r + 1; break;
    case scan::Left: v.c = v.c == 1 ? kScreenCols : v.c - 1; break;
    case scan::Right: v.c = v.c == kScreenCols ? 1 : v.c + 1; break;
    // Any other number is not a direction, and the key reports failure.
    default: return false;
  }
  return true;
}

bool RulerUnder() {
  gScrollRuler.ruler.under = !gScrollRuler.ruler.under;
  return true;
}

// Enter keeps the result and Escape cancels it; ScrollMode undoes the page on a cancel.
constexpr KeyBinding kScrollBindings[] = {
    {13, CommandId::LeaveMode, kKeep},
    {27, CommandId::LeaveMode, kCancel},
    {ExtKey(scan::Up), CommandId::ScrollArea, ArgNumber(scan::Up)},
    {ExtKey(scan::Down), CommandId::ScrollArea, ArgNumber(scan::Down)},
    {ExtKey(scan::Left), CommandId::ScrollArea, ArgNumber(scan::Left)},
    {ExtKey(scan::Right), CommandId::ScrollArea, ArgNumber(scan::Right)},
};

constexpr KeyTable kScrollKeys{"", kScrollBindings, true};

constexpr KeyBinding kRulerBindings[] = {
    {13, CommandId::LeaveMode, kKeep},
    {27, CommandId::LeaveMode, kCancel},
    {ExtKey(scan::Up), CommandId::RulerMove, ArgNumber(scan::Up)},
    {ExtKey(scan::Down), CommandId::RulerMove, ArgNumber(scan::Down)},
    {ExtKey(scan::Left), CommandId::RulerMove, ArgNumber(scan::Left)},
    {ExtKey(scan::Right), CommandId::RulerMove, ArgNumber(scan::Right)},
    {'U', CommandId::RulerUnderOnly},
};

constexpr KeyTable kRulerKeys{"", kRulerBindings, true};

// --- Commands ---

bool Adjust(char mode) {
  // Works on the whole row under the cursor, from column 1 to kScreenCols.
  AdjustRow(mode, 1, kScreenCols);
  return true;
}

bool RightAdjust() { return Adjust('R'); }
bool LeftAdjust() { return Adjust('L'); }
bool CentreLine() { return Adjust('C'); }

bool ScrollView() {
  ScrollMode(1, View().FirstRow, kScreenCols, View().LastRow);
  return true;
}

bool RemoveSolid() {
  RemoveSolidSpaces(true);
  return true;
}

}  // namespace

// Moves the text of the cursor's row between columns a and b (1-based, inclusive). R pushes it
// against b, L against a, and C centres it. Only spaces on the page background count as blank;
// their foreground does not matter.
void AdjustRow(char mode, int a, int b) {
  const int y = CursorY();
  Cell* row = ScreenRowPtr(y);
  auto blank = [&](int x) { return IsBlankForAdjust(row[x - 1]); };
  const Cell fill = BlankCell();
  ++gPages.Changes;
  if (mode == 'R') {
    // n shrinks to the length up to the last non-blank cell. With a=1, b=10 and "ABC" in columns
    // 1-3, n is 3, so the text moves to columns 8-10 and columns 1-7 are filled.
    int n = b - a + 1;
    while (n > 0 && blank(a + n - 1)) --n;
    std::move_backward(row + a - 1, row + a - 1 + n, row + b);
    std::fill(row + a - 1, row + b - n, fill);
  } else if (mode == 'L') {
    // This mirrors R. With "ABC" in columns 8-10 of 1 to 10, n is 3, so the text moves to columns
    // 1-3 and columns 4-10 are filled; an all-blank range gives n 0 and is filled whole.
    int n = b - a + 1;
    while (n > 0 && blank(b - n + 1)) --n;
    std::move(row + b - n, row + b, row + a - 1);
    std::fill(row + a - 1 + n, row + b, fill);
  } else if (mode == 'C') {
    // i and k find the first and last non-blank cells. Their scans stop at the screen edges, not
    // at a and b.
    int i = a, k = b;
    while (blank(i) && i < kScreenCols) ++i;
    while (blank(k) && k > 1) --k;
    // Nothing moves when both ends are already non-blank. Nothing moves either when the row is all
    // blank, because i then passes k.
    if ((i == a && k == b) || i > k) return;
    // The text is copied out first, because the fill below overwrites its source.
    const std::vector<Cell> part(row + i - 1, row + k);
    // With a=1, b=10 and "ABC" in columns 2-4: o is 3, w is 10 and left is 3, so the text lands in
    // columns 4-6.
    const int o = k - i + 1, w = b - a + 1;
    const int left = (w - o) / 2;  // an odd blank goes to the right
    std::fill(row + a - 1, row + b, fill);
    std::copy(part.begin(), part.end(), row + a - 1 + left);
  }
}

// Rotates the rectangle by one cell in the arrow's direction, wrapping: the cell pushed off one
// edge comes back at the other.
void ScrollRect(uint8_t scanCode, int x1, int y1, int x2, int y2) {
  switch (scanCode) {
    case scan::Up:
    case scan::Down: {
      for (int x = x1; x <= x2; ++x) {
        std::vector<Cell> col;
        // Up moves each cell one row up and the top cell to the bottom; Down, through the reverse
        // iterators, does the opposite.
        for (int y = y1; y <= y2; ++y) col.push_back(GetCell(x, y));
        if (scanCode == scan::Up)
          std::rotate(col.begin(), col.begin() + 1, col.end());
        else
          std::rotate(col.rbegin(), col.rbegin() + 1, col.rend());
        for (int y = y1; y <= y2; ++y) PutCell(x, y, col[static_cast<size_t>(y - y1)]);
      }
      break;
    }
    case scan::Left:
    case scan::Right:
      for (int y = y1; y <= y2; ++y) {
        Cell* first = ScreenCellPtr(x1, y);
        // end points one past x2, so column x2 is inside the rotated range.
        Cell* end = ScreenCellPtr(x2, y) + 1;
        if (scanCode == scan::Left)
          std::rotate(first, first + 1, end);
        else
          std::rotate(first, end - 1, end);
      }
      break;
    // Other scan codes leave both the rectangle and the change count alone.
    default: return;
  }
  ++gPages.Changes;
}

void ScrollMode(int x1, int y1, int x2, int y2) {
  const int cx = CursorX(), cy = CursorY();
  const int page = gPages.CurrentPage;
  // The undo copy is taken before any rotation, so Escape can put the page back as it was.
  SaveUndo(page, false);
  ClearStatusRow();
  WriteStatus(1, "SCROLLMODE - Use cursorkeys to scroll screen, CR to Exit");
  SetCursorPos(cx, cy);
  ScrollRulerState& m = gScrollRuler;
  m.x1 = x1;
  m.y1 = y1;
  m.x2 = x2;
  m.y2 = y2;
  // Keys run through kScrollKeys until Enter or Escape ends the mode.
  ModeScope mode;
  while (mode.Running()) RunKey(kScrollKeys, WaitForModeKey(kScrollKeys));
  if (mode.End() == ModeEnd::Cancel) Undo(page);
  BackToDrawing(cx, cy);
}

void TabSizeDialog() {
  const int cx = CursorX(), cy = CursorY();
  OpenPopup(10, 5, 40, 7, 4, gEditor.SUBMENUFG, gEditor.SUBMENUBG, "Adjust Tabsize");
  SetTextColors(gEditor.SUBMENUFG, gEditor.SUBMENUBG);
  GotoXY(12, 6);
  WriteStr("Enter new tabsize: ");
  std::string text = IntToStr(gEditor.TABSIZE);
  const int key = EditNumber(text, 2);
  const int size = StrToInt(TrimText(text));
  // Escape, or a value outside 1 to 79, keeps the old tab size.
  if (key != 27 && size >= 1 && size <= 79) gEditor.TABSIZE = size;
  ClosePopup(4);
  BackToDrawing(cx, cy);
}

bool ClearScreenCommand() {
  const int cx = CursorX(), cy = CursorY();
  ClearStatusRow();
  WriteStatus(1, "CLEAR SCREEN - Are you sure (y/N) ? ");
  SetCursorPos(37, View().StatusRow);
  // An extended key comes whole: its second byte is dropped with it.
  const int key = WaitForKey(KeyWaitOptions{});
  // Only Y or y goes ahead; any other key returns false with the page untouched.
  if (key != 'Y' && key != 'y') {
    BackToDrawing(cx, cy);
    return false;
  }
  const int page = gPages.CurrentPage;
  // The undo copy is taken while the old cells still exist. The page is then freed and allocated
  // again with the same number of lines.
  SaveUndo(page, false);
  const int lines = PageRec(page).Lines;
  FreePage(page);
  AllocPage(page, lines, true);
  ShowPage(page);
  ++gPages.Changes;
  // After clearing, the cursor goes to the top-left cell of the view.
  BackToDrawing(1, View().FirstRow);
  return true;
}

void Ruler() {
  const int c0 = CursorX(), r0 = CursorY();
  RulerView& v = gScrollRuler.ruler;
  v = RulerView{};
  // The whole screen memory is copied, so the ruler can draw over it; the copy is put back whole
  // when the mode ends.
  v.saved.assign(gScreen.cells, gScreen.cells + kScreenMaxRows * kScreenCols);
  StatusText(12, "RULER - Use cursor keys to move ruler around, CR when ready");
  v.c = c0;
  v.r = r0;
  ModeScope mode;
  while (mode.Running()) {
    // Redrawn before each key, so the marks follow a moved or toggled ruler.
    DrawRulers(v);
    SetCursorPos(v.c, v.r);
    ShowPosition();
    RunKey(kRulerKeys, WaitForModeKey(kRulerKeys));
  }
  std::copy(v.saved.begin(), v.saved.end(), gScreen.cells);
  // Enter leaves the cursor at the crossing; Escape returns it to where it started.
  if (mode.End() == ModeEnd::Keep)
    BackToDrawing(v.c, v.r);
  else
    BackToDrawing(c0, r0);
  v.saved.clear();
}

void ShowSolidSpaces() {
  const Viewport& view = View();
  // The view is saved first because the loop recolours the solid spaces on the screen itself.
  // Restoring it brings back their own backgrounds.
  SaveRect(4, 1, view.FirstRow, kScreenCols, view.LastRow);
  const int cx = CursorX(), cy = CursorY();
  ClearStatusRow();
  WriteStatus(1, "SHOW SOLID SPACE - Press any key to return to editormode.");
  int back = 1;
  while (!KeyWaiting()) {
    for (int y = view.FirstRow; y <= view.LastRow; ++y)
      for (int x = 1; x <= kScreenCols; ++x)
        if (GetChar(x, y) == kSolidSpace) SetCellBack(x, y, back);
    // The background cycles through 0 to 7, so each pass shows the solid spaces in the next
    // colour.
    back = (back + 1) % 8;
    // One pass per clock tick: the colours still cycle visibly without
    // keeping a processor busy.
    IdleWait(55);
  }
  DropWaitingKeys();
  RestoreRect(4, false, false);
  BackToDrawing(cx, cy);
}

// With interactive false, no message is shown and no key is awaited.
void RemoveSolidSpaces(bool interactive) {
  const int cx = CursorX(), cy = CursorY();
  if (interactive) {
    ClearStatusRow();
    WriteStatus(1, "REMOVE SOLIDSPACES - ");
  }
  const int page = gPages.CurrentPage;
  SaveUndo(page, false);
  Page& p = PageRec(page);
  // Works on the page's stored buffer; each solid space becomes a plain space with its colours
  // kept, and ShowPage then redraws the view.
  for (Cell& c : p.Buffer)
    if (CellChar(c) == kSolidSpace) c = MakeCell(' ', CellAttr(c));
  if (interactive) {
    WriteStatus(22, "Done... Press any Key");
    ReadKey();
    // After the acknowledging key, any keys still waiting are dropped, so a held key runs no
    // command.
    DropWaitingKeys();
  }
  ShowPage(page);
  BackToDrawing(cx, cy);
}

void RegisterScreenCommands() {
  // Each entry ties a command id to its handler and description. NoArg wraps the handlers that
  // take no argument.
  RegisterCommands({
      {CommandId::RightAdjust, NoArg<RightAdjust>, "right-adjust the line"},
      {CommandId::LeftAdjust, NoArg<LeftAdjust>, "left-adjust the line"},
      {CommandId::CentreLine, NoArg<CentreLine>, "centre the line"},
      {CommandId::TabSize, NoArg<TabSizeDialog>, "tab size"},
      {CommandId::ScrollMode, NoArg<ScrollView>, "scroll the view"},
      {CommandId::Ruler, NoArg<Ruler>, "ruler"},
      {CommandId::ClearScreen, NoArg<ClearScreenCommand>, "clear the page", nullptr, true},
      {CommandId::ShowSolidSpaces, NoArg<ShowSolidSpaces>, "show solid spaces"},
      {CommandId::RemoveSolidSpaces, NoArg<RemoveSolid>, "remove solid spaces"},
      {CommandId::ScrollArea, ScrollArea, "scroll mode: rotate the area"},
      {CommandId::RulerMove, RulerMove, "ruler: move it"},
      {CommandId::RulerUnderOnly, NoArg<RulerUnder>, "ruler: marks over the empty page only"},
  });
}
