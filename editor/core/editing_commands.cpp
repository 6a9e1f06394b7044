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
#include "platform/bios.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

namespace {

bool ShiftHeld() { return ShiftState(kLeftShift) || ShiftState(kRightShift); }
bool IsBlankChar(uint8_t ch) { return ch == ' ' || ch == 255; }

// The music marker typed by Alt-F7: two 175s, "MUSIC", two 174s.
constexpr std::string_view kMusicMarker = "\xAF\xAFMUSIC\xAE\xAE";
constexpr int kUndoNoticeMs = 1500;

template <uint8_t Scan>
bool Move() {
  MoveCursor(Scan, true);
  return true;
}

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

bool WordRight() {
  NextWord();
  return true;
}

bool WordLeft() {
  PrevWord();
  return true;
}

bool BackTab() {
  const int col = PreviousTabStop(CursorX(), gEditor.TABSIZE);
  if (col >= 1) SetCursorPos(col, CursorY());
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

bool Del() {
  DeleteCell();
  return true;
}

bool InsLine() {
  InsertLine();
  return true;
}

bool DelLine() {
  DeleteLine();
  return true;
}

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
  SetLockFlags(KeyboardFlags() ^ kScrollLock);
  return true;
}

bool ToggleInvert() {
  gEditor.INVERTUNDERCURSOR = !gEditor.INVERTUNDERCURSOR;
  return true;
}

template <int N>
bool ChooseCharSet() {
  gSession.CurrentCharSet = N;
  ShowTopRow();
  return true;
}

void TypeAndRight(uint8_t ch) {
  TypeChar(ch);
  CursorRight();
}

bool MusicMarker() {
  for (char c : kMusicMarker) TypeAndRight(static_cast<uint8_t>(c));
  return true;
}

// F9: the character chart from code 0; the chosen character is typed.
bool CharChart() {
  uint8_t code = 0;
  if (!AsciiChart(code, false)) return false;
  TypeAndRight(code);
  return true;
}

bool Quit() {
  QuitEditor();
  return true;
}

}  // namespace

void RegisterEditingCommands() {
  RegisterCommands({
      {CommandId::CursorUp, Move<scan::Up>, "cursor up"},
      {CommandId::CursorDown, Move<scan::Down>, "cursor down"},
      {CommandId::CursorLeft, Move<scan::Left>, "cursor left"},
      {CommandId::CursorRight, Move<scan::Right>, "cursor right"},
      {CommandId::PageUp, Move<scan::PgUp>, "page up"},
      {CommandId::PageDown, Move<scan::PgDn>, "page down"},
      {CommandId::FirstPageLine, Move<scan::CtrlPgUp>, "first page line"},
      {CommandId::LastPageLine, Move<scan::CtrlPgDn>, "last page line"},
      {CommandId::LineStart, Home, "line start"},
      {CommandId::LineEnd, End, "line end"},
      {CommandId::FirstViewRow, CtrlHome, "first view row"},
      {CommandId::LastViewRow, CtrlEnd, "last view row"},
      {CommandId::NextWord, WordRight, "next word"},
      {CommandId::PreviousWord, WordLeft, "previous word"},
      {CommandId::BackTab, BackTab, "back tab"},
      {CommandId::InsertModeOrCell, InsKey, "insert mode / insert cell"},
      {CommandId::ToggleInsertMode, ToggleInsert, "insert mode"},
      {CommandId::DeleteCell, Del, "delete cell"},
      {CommandId::InsertLine, InsLine, "insert line"},
      {CommandId::DeleteLine, DelLine, "delete line"},
      {CommandId::DeleteOrUndeleteLine, AltY, "delete / undelete line"},
      {CommandId::Undo, UndoPage, "undo"},
      {CommandId::SaveUndo, SaveUndoPage, "save undo"},
      {CommandId::ToggleAllChars, ToggleAllChars, "all characters"},
      {CommandId::ToggleInvertUnderCursor, ToggleInvert, "invert under the cursor"},
      {CommandId::MusicMarker, MusicMarker, "music marker"},
      {CommandId::CharChart, CharChart, "character chart"},
      {CharSetCommand(1), ChooseCharSet<1>, "character set 1"},
      {CharSetCommand(2), ChooseCharSet<2>, "character set 2"},
      {CharSetCommand(3), ChooseCharSet<3>, "character set 3"},
      {CharSetCommand(4), ChooseCharSet<4>, "character set 4"},
      {CharSetCommand(5), ChooseCharSet<5>, "character set 5"},
      {CharSetCommand(6), ChooseCharSet<6>, "character set 6"},
      {CharSetCommand(7), ChooseCharSet<7>, "character set 7"},
      {CharSetCommand(8), ChooseCharSet<8>, "character set 8"},
      {CharSetCommand(9), ChooseCharSet<9>, "character set 9"},
      {CharSetCommand(10), ChooseCharSet<10>, "character set 10"},
      {CommandId::CharSetPopup, ChangeCharSet, "choose a character set"},
      {CommandId::Quit, Quit, "quit"},
  });
}
