/*
 * The editing loop's commands are small functions registered through NoArg or taking a CommandArg.
 * They cover cursor moves, line and tab positioning, the insert toggles, undo, the character-set
 * choice and typing. Typing goes through TypeAndRight, which types at the cursor and then moves
 * right, so every typing command advances the cursor. Of the functions defined here, only
 * Backspace at column 1 and a cancelled character chart return false.
 */
#include "editor/core/editing_commands.h"

#include <string_view>

#include "editor/core/ascii_chart.h"
#include "editor/core/char_set_popup.h"
#include "editor/core/char_sets.h"
#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"
#include "editor/core/quit_editor.h"
#include "editor/core/status_line.h"
#include "editor/core/typing.h"
#include "editor/core/undo_history.h"
#include "platform/bios.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

namespace {

// 255 counts as blank alongside the space, so Shift-Home and End skip over it too.
bool IsBlankChar(uint8_t ch) { return ch == ' ' || ch == 255; }

// The music marker typed by Alt-F7: two 175s, "MUSIC", two 174s.
constexpr std::string_view kMusicMarker = "\xAF\xAFMUSIC\xAE\xAE";
constexpr int kUndoNoticeMs = 1500;

// Each scan code gets its own instantiation, so every direction has a plain function to hand to
// NoArg.
template <uint8_t Scan>
bool Move() {
  MoveCursor(Scan, true);
  return true;
}

// Plain Home goes to column 1. Shift-Home goes to the first non-blank column and stays at 1 on an
// all-blank row.
bool Home() {
  const int y = CursorY();
  int col = 1;
  if (ShiftHeld()) {
    for (int x = 1; x <= kScreenCols; ++x)
      if (!IsBlankChar(GetChar(x, y))) {
        col = x;
        break;
      }
  }
  SetCursorPos(col, y);
  return true;
}

// Plain End stops just past the last non-blank cell; with text in columns 1..10 the scan stops at
// c = 11, and on a blank row it stops at 1. Shift-End goes to the last column.
bool End() {
  const int y = CursorY();
  int c = kScreenCols;
  if (!ShiftHeld())
    while (c > 1 && IsBlankChar(GetChar(c - 1, y))) --c;
  SetCursorPos(c, y);
  return true;
}

bool CtrlHome() {
  SetCursorPos(1, View().FirstRow);
  return true;
}

bool CtrlEnd() {
  SetCursorPos(1, View().LastRow);
  return true;
}

// WordStar's Ctrl-C: the last column of the view's last row.
bool ViewBottomRight() {
  SetCursorPos(kScreenCols, View().LastRow);
  return true;
}

// A column below 1 leaves the cursor where it is.
bool BackTab() {
  const int col = PreviousTabStop(CursorX(), gEditor.TABSIZE);
  if (col >= 1) SetCursorPos(col, CursorY());
  return true;
}

bool NextTabStop() {
  const int t = gEditor.TABSIZE;
  // This gives the next multiple of the tab size, plus one: with TABSIZE 8, column 5 gives
  // (0+1)*8+1 = 9 and column 9 gives 17. A stop past the last column leaves the cursor where it
  // is.
  const int col = ((CursorX() - 1) / t + 1) * t + 1;
  if (col <= kScreenCols) SetCursorPos(col, CursorY());
  return true;
}

bool InsKey() {
  if (ShiftHeld())
    InsertCell();
  else
    gEditor.INSERT = !gEditor.INSERT;
  return true;
}

bool ToggleInsert() {
  gEditor.INSERT = !gEditor.INSERT;
  return true;
}

// With Ctrl held, the last deleted line comes back; otherwise the cursor's line is deleted.
bool AltY() {
  if (ShiftState(kCtrl))
    UndeleteLine();
  else
    DeleteLine();
  return true;
}

// Esc is easily pressed once too often, say to leave a menu, and the page
// then changes with no sign of why: the status row says it for a moment
// (until a key comes), and how to get the page back.
bool UndoPage() {
  Undo(gPages.CurrentPage);
  ShowStatusMessage("Undo copy swapped in: Esc swaps back");
  const int64_t until = NowMs() + kUndoNoticeMs;
  while (!KeyWaiting() && NowMs() < until) IdleWait(static_cast<int>(until - NowMs()));
  return true;
}

bool SaveUndoPage() {
  SaveUndo(gPages.CurrentPage, true);
  return true;
}

// Scroll Lock is the "AllChars" mode: every key is typed as a character.
bool ToggleAllChars() {
  // XOR flips only the Scroll Lock bit and keeps the other lock flags.
  SetLockFlags(KeyboardFlags() ^ kScrollLock);
  return true;
}

bool ToggleInvert() {
  gEditor.INVERTUNDERCURSOR = !gEditor.INVERTUNDERCURSOR;
  return true;
}

template <int N>
bool ChooseCharSet() {
  gCharSet.CurrentCharSet = N;
  ShowTopRow();
  return true;
}

void TypeAndRight(uint8_t ch) {
  TypeChar(ch);
  CursorRight();
}

// The argument's character as it is.
bool TypeCharCommand(CommandArg& arg) {
  NoteTyped(arg.character);
  TypeAndRight(arg.character);
  return true;
}

// An ordinary key of the editing loop: the digit keys and + type the
// current character set while it is active.
bool TypeKey(CommandArg& arg) {
  const uint8_t key = arg.character;
  // While the set is active, 0..9 and + become characters of the current set; NoteTyped still sees
  // the raw key.
  const bool setKey = (key >= '0' && key <= '9') || key == '+';
  NoteTyped(key);
  TypeAndRight(setKey && CharSetKeysActive() ? CharForKey(key) : key);
  return true;
}

bool Backspace() {
  // At column 1 nothing is deleted, and the command reports that it did no work.
  if (CursorX() == 1) return false;
  // Moving left first makes DeleteCell remove the character that was before the cursor.
  MoveCursor(scan::Left, true);
  DeleteCell();
  return true;
}

// Enter: the start of the next row.
bool NewLine() {
  MoveCursor(scan::Down, true);
  SetCursorPos(1, CursorY());
  return true;
}

// Ctrl-Y deletes the line where the settings say so, else it is typed.
bool DeleteLineOrType() {
  if (gEditor.WORDSTAR || gEditor.CTRL_Y_DELLINE)
    DeleteLine();
  else
    TypeAndRight(25);
  return true;
}

// Ctrl-Space: the page's blank cell, whatever the colours.
bool PutBlankCell() {
  PutCell(CursorX(), CursorY(), BlankCell());
  CursorRight();
  return true;
}

bool MusicMarker() {
  // Each of the nine bytes goes through TypeAndRight, so the cursor ends just after the marker.
  for (char c : kMusicMarker) TypeAndRight(static_cast<uint8_t>(c));
  return true;
}

// F9: the character chart from code 0; the chosen character is typed.
bool CharChart() {
  uint8_t code = 0;
  // A cancelled chart types nothing.
  if (!AsciiChart(code, false)) return false;
  TypeAndRight(code);
  return true;
}

}  // namespace

// The CharSet ids are consecutive, so CharSetCommand(n) lines up with ChooseCharSet<n>.
void RegisterEditingCommands() {
  RegisterCommands({
      {CommandId::CursorUp, NoArg<Move<scan::Up>>, "cursor up"},
      {CommandId::CursorDown, NoArg<Move<scan::Down>>, "cursor down"},
      {CommandId::CursorLeft, NoArg<Move<scan::Left>>, "cursor left"},
      {CommandId::CursorRight, NoArg<Move<scan::Right>>, "cursor right"},
      {CommandId::PageUp, NoArg<Move<scan::PgUp>>, "page up"},
      {CommandId::PageDown, NoArg<Move<scan::PgDn>>, "page down"},
      {CommandId::FirstPageLine, NoArg<Move<scan::CtrlPgUp>>, "first page line"},
      {CommandId::LastPageLine, NoArg<Move<scan::CtrlPgDn>>, "last page line"},
      {CommandId::LineStart, NoArg<Home>, "line start"},
      {CommandId::LineEnd, NoArg<End>, "line end"},
      {CommandId::FirstViewRow, NoArg<CtrlHome>, "first view row"},
      {CommandId::LastViewRow, NoArg<CtrlEnd>, "last view row"},
      {CommandId::NextWord, NoArg<NextWord>, "next word"},
      {CommandId::PreviousWord, NoArg<PrevWord>, "previous word"},
      {CommandId::BackTab, NoArg<BackTab>, "back tab"},
      {CommandId::InsertModeOrCell, NoArg<InsKey>, "insert mode / insert cell"},
      {CommandId::ToggleInsertMode, NoArg<ToggleInsert>, "insert mode"},
      {CommandId::DeleteCell, NoArg<DeleteCell>, "delete cell"},
      {CommandId::InsertLine, NoArg<InsertLine>, "insert line"},
      {CommandId::DeleteLine, NoArg<DeleteLine>, "delete line"},
      {CommandId::DeleteOrUndeleteLine, NoArg<AltY>, "delete / undelete line"},
      {CommandId::Undo, NoArg<UndoPage>, "undo"},
      {CommandId::SaveUndo, NoArg<SaveUndoPage>, "save undo"},
      {CommandId::ToggleAllChars, NoArg<ToggleAllChars>, "all characters"},
      {CommandId::ToggleInvertUnderCursor, NoArg<ToggleInvert>, "invert under the cursor"},
      {CommandId::MusicMarker, NoArg<MusicMarker>, "music marker"},
      {CommandId::CharChart, NoArg<CharChart>, "character chart"},
      {CharSetCommand(1), NoArg<ChooseCharSet<1>>, "character set 1"},
      {CharSetCommand(2), NoArg<ChooseCharSet<2>>, "character set 2"},
      {CharSetCommand(3), NoArg<ChooseCharSet<3>>, "character set 3"},
      {CharSetCommand(4), NoArg<ChooseCharSet<4>>, "character set 4"},
      {CharSetCommand(5), NoArg<ChooseCharSet<5>>, "character set 5"},
      {CharSetCommand(6), NoArg<ChooseCharSet<6>>, "character set 6"},
      {CharSetCommand(7), NoArg<ChooseCharSet<7>>, "character set 7"},
      {CharSetCommand(8), NoArg<ChooseCharSet<8>>, "character set 8"},
      {CharSetCommand(9), NoArg<ChooseCharSet<9>>, "character set 9"},
      {CharSetCommand(10), NoArg<ChooseCharSet<10>>, "character set 10"},
      {CommandId::CharSetPopup, NoArg<ChangeCharSet>, "choose a character set"},
      {CommandId::Quit, NoArg<QuitEditor>, "quit"},
      {CommandId::TypeChar, TypeCharCommand, "type the character"},
      {CommandId::TypeKey, TypeKey, "type the key"},
      {CommandId::Backspace, NoArg<Backspace>, "delete left of the cursor"},
      {CommandId::NextTabStop, NoArg<NextTabStop>, "next tab stop"},
      {CommandId::SplitLine, NoArg<SplitLine>, "split the line"},
      {CommandId::NewLine, NoArg<NewLine>, "start of the next row"},
      {CommandId::DeleteLineOrType, NoArg<DeleteLineOrType>, "Ctrl-Y"},
      {CommandId::PutBlankCell, NoArg<PutBlankCell>, "blank cell"},
      {CommandId::ViewBottomRight, NoArg<ViewBottomRight>, "end of the view's last row"},
  });
}
