/*
 * Runs animation mode and its commands. AnimationMode saves an undo copy of the page, makes sure a
 * sequence exists and dispatches kAnimationKeys until Enter or Esc, redrawing the status row
 * before each key. Markers are drawn straight on the screen; single cells are restored from page
 * 0, whole pictures through Undo. LineOf and RowOf map screen rows to sequence lines only while
 * the page's top line is 1, which AnimationMode and the play view set. The menu and block marking
 * turn an order into cells through OrderCells and feed them to AddToSequence or
 * RemoveFromSequence.
 */
#include "editor/animation/animation_mode.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "editor/animation/anim_sequence.h"
#include "editor/animation/animation_blocks.h"
#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "editor/core/grid_chooser.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "common/text_utils.h"
#include "editor/core/key_table.h"
#include "editor/core/key_wait.h"
#include "editor/core/page_store.h"
#include "editor/core/status_line.h"
#include "editor/core/typing.h"
#include "platform/bios.h"
#include "platform/console.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

AnimationModeState gAnimationMode;

void ResetAnimationMode() { gAnimationMode = AnimationModeState{}; }

namespace {

constexpr int kMenuSlot = 4;
constexpr int kReverseSlot = 6;

// The menu's items in the order of kAnimOrders; 26, 27, 25 and 24 are the
// arrows.
constexpr std::string_view kMenuItems[] = {"1: \x1a", "2: \x1b", "3: \x19",     "4: \x18",     "Random", "Chess",
                                           "Diagonal", "cIrcle VGA", "circle CGA", "Grid", "Unmark"};
constexpr std::string_view kMenuHotkeys = "1234RCDIAGU";

uint8_t StatusColours() { return AttrOf(gEditor.STATFG, gEditor.STATBG); }

int StatusText(int x, std::string_view text, uint8_t attr) { return PutStatusText(x, text, attr); }

void StatusMessage(std::string_view text) {
  const uint8_t st = StatusColours();
  for (int x = 1; x <= kScreenCols; ++x) PutCell(x, View().StatusRow, MakeCell(' ', st));
  StatusText(1, text, st);
}

int LineOf(int row) { return row - View().FirstRow + 1; }
int RowOf(int line) { return View().FirstRow + line - 1; }
bool RowInView(int row) { return row >= View().FirstRow && row <= View().LastRow; }

void DrawStatus(MarkMode mode) {
  ShowPosition();
  const uint8_t st = StatusColours();
  // The foreground with its lowest bit flipped over the same background: STATFG 15 on STATBG 1
  // gives 14 + 16 = 30.
  const uint8_t hi = static_cast<uint8_t>((gEditor.STATFG ^ 1) + 16 * gEditor.STATBG);
  int x = StatusText(12, "AnimationMode -  ", st);
  x = StatusText(x, mode == MarkMode::Mark ? " Mark " : "UnMark", hi);
  x = StatusText(x, "   Markmethod: ", st);
  x = StatusText(x, std::to_string(gEditor.MARKMETHOD), hi);
  x = StatusText(x, "   Animated: ", st);
  // The count is right-aligned in four columns; the loop after it blanks the rest of the status
  // row.
  x = StatusText(x, PadLeft(std::to_string(gAnimation.AnimSequence.size()), 4, ' '), hi);
  for (; x <= kScreenCols; ++x) PutCell(x, View().StatusRow, MakeCell(' ', st));
}

// The clean cell of the undo copy back on the screen.
void RestoreCell(int x, int row) {
  const int line = LineOf(row);
  // A row outside the view or a line past the page's end is left as it is.
  if (line >= 1 && line <= PageRec(0).Lines && RowInView(row)) PutCell(x, row, GetPageCell(x, line, 0));
}

// The cursor moves within the view; the view itself stays at the top.
void MoveWithin(uint8_t sc) {
  // Clamps at the view's edges; any other scan code leaves the cursor where it is.
  int x = CursorX(), y = CursorY();
  switch (sc) {
    case scan::Up: y = y > View().FirstRow ? y - 1 : y; break;
    case scan::Down: y = y < View().LastRow ? y + 1 : y; break;
    case scan::Left: x = x > 1 ? x - 1 : x; break;
    case scan::Right: x = x < kScreenCols ? x + 1 : x; break;
    default: break;
  }
  SetCursorPos(x, y);
}

// The arrow keys move the cursor within the view.
bool MoveInView(CommandArg& arg) {
  MoveWithin(static_cast<uint8_t>(arg.number));
  return true;
}

constexpr KeyBinding kCleanPictureBindings[] = {
    {13, CommandId::LeaveMode, kKeep},
    {27, CommandId::LeaveMode, kKeep},
    {ExtKey(scan::Up), CommandId::AnimationMove, ArgNumber(scan::Up)},
    {ExtKey(scan::Down), CommandId::AnimationMove, ArgNumber(scan::Down)},
    {ExtKey(scan::Left), CommandId::AnimationMove, ArgNumber(scan::Left)},
    {ExtKey(scan::Right), CommandId::AnimationMove, ArgNumber(scan::Right)},
};

constexpr KeyTable kCleanPictureKeys{"", kCleanPictureBindings, true};

// Shows the clean picture and lets the cursor wander until Enter or Esc;
// the markers come back afterwards.
void ShowCleanPicture() {
  const int page = gPages.CurrentPage;
  // The same Undo call is made on the way in and on the way out; only Enter, Esc and the arrows
  // are bound meanwhile.
  Undo(page);
  StatusMessage("Press RETURN to return to real animmode");
  ModeScope mode;
  while (mode.Running()) RunKey(kCleanPictureKeys, WaitForModeKey(kCleanPictureKeys));
  Undo(page);
}

void ClearSequence() {
  const int page = gPages.CurrentPage;
  gAnimation.AnimSequence.clear();
  ClearMarks(gAnimation);
  // The markers leave the screen through Undo, and SaveUndo then records the page as it now
  // stands.
  Undo(page);
  SaveUndo(page, false);
}

void TakeBackLast() {
  SequencePos last{};
  if (!TakeLastEntry(gAnimation, last)) return;
  const int row = RowOf(last.line);
  // The entry is gone either way; only an entry whose row is in view moves the cursor and restores
  // the cell.
  if (!RowInView(row)) return;
  SetCursorPos(last.col, row);
  RestoreCell(last.col, row);
}

void Remark(int method) {
  gEditor.MARKMETHOD = method;
  Undo(gPages.CurrentPage);
  // All markers again, at once, in the new style.
  ViewAnimation(ViewMode::Markers, 0);
}

void WholeView() {
  // The view's rows are cut at the row of the last line the sequence can hold.
  const int lastRow = std::min(View().LastRow, RowOf(AnimationState::kMaxLine));
  MakeAnimationMenu(1, View().FirstRow, kScreenCols, lastRow);
}

// A block marked on the view (a rectangle, an ellipse or a polygon) and the
// menu of orders for its cells.
void MarkedBlock() {
  OrderRect r;
  if (MarkAnimationBlock(r)) {
    const int lastRow = std::min(r.y2, RowOf(AnimationState::kMaxLine));
    MakeAnimationMenu(r.x1, r.y1, r.x2, lastRow, InAnimationBlock);
  }
  // Released whether the marking finished or ended with Esc.
  ReleaseAnimationBlock();
}

// --- The commands of the mode's keys ---

// Shift with an arrow key marks (or unmarks) the cell it leaves.
bool MarkAndMove(CommandArg& arg) {
  const int x = CursorX(), y = CursorY();
  if (gAnimationMode.mode == MarkMode::Mark)
    AddToSequence(x, y);
  else
    RemoveFromSequence(x, y);
  MoveWithin(static_cast<uint8_t>(arg.number));
  return true;
}

bool ToggleMarking() {
  MarkMode& m = gAnimationMode.mode;
  m = m == MarkMode::Mark ? MarkMode::UnMark : MarkMode::Mark;
  return true;
}

// Space: the cell joins the sequence and the cursor moves on.
bool MarkCell() {
  AddToSequence(CursorX(), CursorY());
  // The cursor moves right even when the cell was already marked or the sequence is full.
  MoveWithin(scan::Right);
  return true;
}

bool UnmarkCell() {
  RemoveFromSequence(CursorX(), CursorY());
  return true;
}

bool MarkMethod(CommandArg& arg) {
  Remark(arg.number);
  return true;
}

// V: the markers drawn again in order, as slowly as the setting says.
bool ShowMarkers() {
  Undo(gPages.CurrentPage);
  ViewAnimation(ViewMode::Markers, gEditor.VIEWANIMATIONSLOWDOWN);
  return true;
}

constexpr KeyBinding kAnimationBindings[] = {
    {13, CommandId::LeaveMode, kKeep},
    {27, CommandId::LeaveMode, kKeep},
    {ExtKey(scan::Up), CommandId::AnimationMarkAndMove, ArgNumber(scan::Up), Held::Shift},
    {ExtKey(scan::Down), CommandId::AnimationMarkAndMove, ArgNumber(scan::Down), Held::Shift},
    {ExtKey(scan::Left), CommandId::AnimationMarkAndMove, ArgNumber(scan::Left), Held::Shift},
    {ExtKey(scan::Right), CommandId::AnimationMarkAndMove, ArgNumber(scan::Right), Held::Shift},
    {ExtKey(scan::Up), CommandId::AnimationMove, ArgNumber(scan::Up)},
    {ExtKey(scan::Down), CommandId::AnimationMove, ArgNumber(scan::Down)},
    {ExtKey(scan::Left), CommandId::AnimationMove, ArgNumber(scan::Left)},
    {ExtKey(scan::Right), CommandId::AnimationMove, ArgNumber(scan::Right)},
    {ExtKey(scan::Home), CommandId::CursorToColumn, ArgNumber(1)},
    {ExtKey(scan::End), CommandId::CursorToColumn, ArgNumber(kScreenCols)},
    {ExtKey(scan::Ins), CommandId::AnimationToggleMarking},
    {ExtKey(scan::AltC), CommandId::AnimationClear},
    {ExtKey(scan::AltK), CommandId::AnimationMarkBlock},
    {' ', CommandId::AnimationMarkCell},
    {'U', CommandId::AnimationUnmarkCell},
    {8, CommandId::AnimationTakeBack},
    {'1', CommandId::AnimationMarkMethod, ArgNumber(1)},
    {'2', CommandId::AnimationMarkMethod, ArgNumber(2)},
    {'3', CommandId::AnimationMarkMethod, ArgNumber(3)},
    {'V', CommandId::AnimationShowMarkers},
    {'S', CommandId::AnimationShowClean},
    {'R', CommandId::ReverseAnimation},
    {'W', CommandId::AnimationWholeView},
};

constexpr KeyTable kAnimationKeys{"AnimationMode", kAnimationBindings, true};

void DisposeCurrentAnimation() { DisposeAnimation(gAnimation); }

bool RunView() {
  // False, doing nothing, while no sequence is in memory; RunReverse does the same.
  if (!gAnimation.AnimInMemory) return false;
  ViewAnimation(ViewMode::Play, gEditor.VIEWANIMATIONSLOWDOWN);
  return true;
}

bool RunReverse() {
  if (!gAnimation.AnimInMemory) return false;
  ReverseAnimation();
  return true;
}

}  // namespace

void DrawMarker(int x, int row) {
  switch (gEditor.MARKMETHOD) {
    // Method 2 inverts the attribute's low seven bits and keeps bit 7; method 3 writes character
    // 254 and keeps the colours; any other value writes character 250 in the page's blank colours
    // with bit 7 set.
    case 2: PutAttr(x, row, GetAttr(x, row) ^ 0x7F); break;
    case 3: PutChar(x, row, 254); break;
    default:
      PutCell(x, row, MakeCell(250, static_cast<uint8_t>(16 * gPageFill.BlankBack + gPageFill.BlankFore + 128)));
      break;
  }
}

void AddToSequence(int x, int row) {
  // Refused cells (marked, outside the sequence's lines, or past the limit) are neither drawn nor
  // delayed; every added cell costs a 1 ms pause, also when a menu order adds many.
  if (!AppendEntry(gAnimation, x, LineOf(row))) return;
  if (RowInView(row)) DrawMarker(x, row);
  Delay(1);
}

void RemoveFromSequence(int x, int row) {
  // Only a cell that was marked is restored on screen.
  if (RemoveEntry(gAnimation, x, LineOf(row))) RestoreCell(x, row);
}

void ViewAnimation(ViewMode mode, int delayMs) {
  if (!gAnimation.AnimInMemory) return;
  const int page = gPages.CurrentPage;
  SaveUndo(page, false);
  // Markers mode draws over what is on screen and waits for no key; Play blanks the view and
  // copies each entry's cell from the page in sequence order.
  if (mode == ViewMode::Markers) {
    for (const SequencePos& p : gAnimation.AnimSequence) {
      const int row = RowOf(p.line);
      if (!RowInView(row)) continue;
      DrawMarker(p.col, row);
      if (delayMs > 0) Delay(delayMs);
    }
    return;
  }
  const int x = CursorX(), y = CursorY();
  Current().Top = 1;
  ShowPage(page);
  const Cell blank = MakeCell(' ', static_cast<uint8_t>(gPageFill.BlankFore + 16 * gPageFill.BlankBack));
  for (int row = View().FirstRow; row <= View().LastRow; ++row)
    for (int col = 1; col <= kScreenCols; ++col) PutCell(col, row, blank);
  bool stopped = false;
  for (const SequencePos& p : gAnimation.AnimSequence) {
    const int row = RowOf(p.line);
    if (!RowInView(row)) continue;
    PutCell(p.col, row, GetPageCell(p.col, p.line, page));
    if (delayMs > 0) Delay(delayMs);
    // A key ends the show at once; the key is used up by it.
    if (KeyWaiting()) {
      stopped = true;
      break;
    }
  }
  // After a stop, ReadKey takes the key that stopped the show; otherwise it waits for one. Any
  // further queued keys are then thrown away.
  if (!stopped) StatusMessage("Press any key to continue...");
  ReadKey();
  while (KeyWaiting()) ReadKey();
  // Undo brings back the screen saved on entry, which SaveUndo then records again.
  Undo(page);
  SaveUndo(page, false);
  SetCursorPos(x, y);
}

void ReverseAnimation() {
  if (!gAnimation.AnimInMemory) return;
  const int x = CursorX(), y = CursorY();
  const uint8_t attr = TextAttr();
  OpenPopup(60, 10, 80, 12, kReverseSlot, gEditor.MENUFG, gEditor.MENUBG, "Animation");
  PutText(62, 11, "REVERSING...");
  // The entries are reversed while the notice is up; the pause only keeps it visible for a second.
  ReverseEntries(gAnimation.AnimSequence);
  Delay(1000);
  ClosePopup(kReverseSlot);
  SetTextAttr(attr);
  SetCursorPos(x, y);
}

bool MakeAnimationMenu(int x1, int y1, int x2, int y2, const EligibleFn& inRegion) {
  const int x = CursorX(), y = CursorY();
  const uint8_t attr = TextAttr();
  // Cursor position, colour and shape are saved here and put back whether the menu is chosen from
  // or left.
  const uint16_t shape = GetCursorShape();
  ShowCursor(false);
  OpenPopup(3, 4, 20, 16, kMenuSlot, gEditor.MENUFG, gEditor.MENUBG, "Animation");
  for (size_t i = 0; i < std::size(kMenuItems); ++i)
    PutTextAt(5, 5 + static_cast<int>(i), kMenuItems[i], AttrOf(gEditor.MENUFG, gEditor.MENUBG));
  GridLayout layout;
  layout.x1 = 4;
  layout.y1 = 5;
  layout.x2 = 19;
  layout.y2 = 15;
  layout.exitChars = "\r\x1b";
  layout.hotkeys = kMenuHotkeys;
  layout.hotkeyMode = true;
  layout.plainFore = static_cast<uint8_t>(gEditor.MENUFG);
  layout.plainBack = static_cast<uint8_t>(gEditor.MENUBG);
  layout.barFore = static_cast<uint8_t>(gEditor.MENUHIFG);
  layout.barBack = static_cast<uint8_t>(gEditor.MENUHIBG);
  layout.hotPlain = static_cast<uint8_t>(13 + 16 * gEditor.MENUBG);
  layout.hotBar = static_cast<uint8_t>(13 + 16 * gEditor.MENUHIBG);
  int column = 1, item = 1;
  const int key = GridChooser(layout, column, item);
  ClosePopup(kMenuSlot);
  SetTextAttr(attr);
  // The saved shape's high byte is passed as the first value and the low byte as the second.
  SetCursorShape(shape >> 8, shape & 0xFF);
  SetCursorPos(x, y);
  // Only Enter picks an order; Esc returns false with nothing changed. item counts from 1, hence
  // item - 1 into kAnimOrders.
  if (key != 13) return false;

  const AnimOrder order = kAnimOrders[item - 1];
  // Screen rows become sequence lines for Marked; an empty inRegion, as for the whole view, allows
  // every cell.
  auto eligible = [&](int cx, int cy) { return !Marked(gAnimation, cx, LineOf(cy)) && (!inRegion || inRegion(cx, cy)); };
  const std::vector<OrderCell> cells = OrderCells(order, {x1, y1, x2, y2}, eligible, RandomInt);
  for (const OrderCell& c : cells) {
    // Unmark lists every cell, and RemoveFromSequence passes over those not marked.
    if (order == AnimOrder::Unmark)
      RemoveFromSequence(c.x, c.y);
    else
      AddToSequence(c.x, c.y);
  }
  SetCursorPos(x, y);
  return true;
}

void AnimationMode() {
  const int page = gPages.CurrentPage;
  SaveUndo(page, false);
  CreateAnimation(gAnimation);
  Current().Top = 1;
  ShowPage(page);
  // Marks start empty on each entry, so entries from an earlier stay can be taken back with
  // Backspace but not unmarked by name.
  ClearMarks(gAnimation);
  gAnimationMode.mode = MarkMode::Mark;
  // An existing sequence shows its markers at once.
  if (!gAnimation.AnimSequence.empty()) ViewAnimation(ViewMode::Markers, 0);
  KeyWaitOptions wait;
  wait.cursorMark = InvertedCursorCell;
  ModeScope mode;
  while (mode.Running()) {
    DrawStatus(gAnimationMode.mode);
    RunKey(kAnimationKeys, WaitForModeKey(kAnimationKeys, wait));
  }
  // Leaving mirrors the entry: Undo, then SaveUndo, then the normal status line.
  Undo(page);
  SaveUndo(page, false);
  StatusLine();
}

void RegisterAnimationCommands() {
  // Binds each command id the key tables use to its function; NoArg adapts the functions that take
  // no argument.
  RegisterCommands({
      {CommandId::AnimationMode, NoArg<AnimationMode>, "animation mode"},
      {CommandId::DisposeAnimation, NoArg<DisposeCurrentAnimation>, "dispose animation"},
      {CommandId::ViewAnimation, NoArg<RunView>, "view animation"},
      {CommandId::ReverseAnimation, NoArg<RunReverse>, "reverse animation"},
      {CommandId::AnimationMove, MoveInView, "animation mode: cursor within the view"},
      {CommandId::AnimationMarkAndMove, MarkAndMove, "animation mode: mark on the way"},
      {CommandId::AnimationToggleMarking, NoArg<ToggleMarking>, "animation mode: mark or unmark"},
      {CommandId::AnimationClear, NoArg<ClearSequence>, "animation mode: clear the sequence"},
      {CommandId::AnimationMarkBlock, NoArg<MarkedBlock>, "animation mode: a block's cells in an order"},
      {CommandId::AnimationMarkCell, NoArg<MarkCell>, "animation mode: mark the cell"},
      {CommandId::AnimationUnmarkCell, NoArg<UnmarkCell>, "animation mode: unmark the cell"},
      {CommandId::AnimationTakeBack, NoArg<TakeBackLast>, "animation mode: take back the last cell"},
      {CommandId::AnimationMarkMethod, MarkMethod, "animation mode: how cells are marked"},
      {CommandId::AnimationShowMarkers, NoArg<ShowMarkers>, "animation mode: the markers in order"},
      {CommandId::AnimationShowClean, NoArg<ShowCleanPicture>, "animation mode: the clean picture"},
      {CommandId::AnimationWholeView, NoArg<WholeView>, "animation mode: the view's cells in an order"},
  });
}
