/*
 * Turns each key read by the editing loop into an editing action. DispatchKey sends a nonzero
 * first byte to DispatchOrdinary, which either types it or runs a typing primitive. A zero first
 * byte marks an extended key: its scan code comes from the pending command queue if one is
 * waiting, otherwise from the keyboard, and it indexes the 256-slot handler table in gEditorKeys.
 * ResetEditorKeys fills that table from kExtendedKeyCommands. SetExtendedKeyHandler plugs in other
 * subsystems' commands afterwards, because a reset clears them. Slots left empty do nothing.
 */
#include "core/editor_keys.h"

#include <string_view>

#include "core/ascii_chart.h"
#include "core/char_sets.h"
#include "core/common/editor_state.h"
#include "core/common/keyboard.h"
#include "core/common/screen_access.h"
#include "core/editing_loop.h"
#include "core/menus.h"
#include "core/page_commands.h"
#include "core/page_store.h"
#include "core/pending_command.h"
#include "core/quit_editor.h"
#include "core/typing.h"
#include "formats/save_command.h"
#include "platform/bios.h"
#include "platform/key_codes.h"

// Used by DispatchKey, by the WordStar Ctrl-K path and by Shift-Backspace; ResetEditorKeys empties
// and refills it.
EditorKeyTable gEditorKeys;

namespace {

// Either Shift key counts; Home, End, Ins, Backspace, Esc and Space all behave differently while
// it is held.
bool ShiftHeld() { return ShiftState(kLeftShift) || ShiftState(kRightShift); }
// Home and End treat both the space and the solid space (255) as blank.
bool IsBlankChar(uint8_t ch) { return ch == ' ' || ch == 255; }

// The music marker typed by Alt-F7: two 175s, "MUSIC", two 174s.
constexpr std::string_view kMusicMarker = "\xAF\xAFMUSIC\xAE\xAE";

// MoveCursor takes its direction from the scan code itself, so this one handler serves every arrow
// and page key in the table.
void Move(uint8_t sc) { MoveCursor(sc, true); }

// Plain Home goes to column 1. Shift-Home goes to the first column that is not blank, or to column
// 1 when the whole row is blank.
void Home(uint8_t) {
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
}

// Plain End stops one column past the last non-blank character. With "abc" in columns 1 to 3, c
// counts down until GetChar(3) is 'c' and the cursor lands on 4; a blank row gives column 1.
// Shift-End goes to the last column.
void End(uint8_t) {
  const int y = CursorY();
  int c = kScreenCols;
  if (!ShiftHeld())
    while (c > 1 && IsBlankChar(GetChar(c - 1, y))) --c;
  SetCursorPos(c, y);
}

void CtrlHome(uint8_t) { SetCursorPos(1, View().FirstRow); }
void CtrlEnd(uint8_t) { SetCursorPos(1, View().LastRow); }
void WordRight(uint8_t) { NextWord(); }
void WordLeft(uint8_t) { PrevWord(); }

// Moves left to a stop at 1, t+1, 2t+1 and so on. With TABSIZE 8, column 17 gives (18/8 - 1)*8 + 1
// = 9 and column 10 gives 1. Column 1 gives -7, which is out of range, so the cursor stays put.
void BackTab(uint8_t) {
  const int t = gEditor.TABSIZE;
  const int col = ((CursorX() + 1) / t - 1) * t + 1;
  if (col >= 1 && col <= kScreenCols) SetCursorPos(col, CursorY());
}

void Ins(uint8_t) {
  if (ShiftHeld())
    InsertCell();
  else
    gEditor.INSERT = !gEditor.INSERT;
}

void Del(uint8_t) { DeleteCell(); }
void AltI(uint8_t) { InsertLine(); }

void AltY(uint8_t) {
  if (ShiftState(kCtrl))
    UndeleteLine();
  else
    DeleteLine();
}

void AltX(uint8_t) { QuitEditor(); }
void AltJ(uint8_t) { JumpPage(' '); }

void AltM(uint8_t) {
  gEditor.MENUON = !gEditor.MENUON;
  ShowTopRow();
}

// Alt1 to Alt1 + 9 are consecutive scan codes, so sc - Alt1 + 1 yields character sets 1 to 10.
void ChooseCharSet(uint8_t sc) {
  gEditor.CurrentCharSet = sc - scan::Alt1 + 1;
  ShowTopRow();
}

void Save(uint8_t) { SaveCommand(); }
void LoadMenu(uint8_t) { RunMenus(1, 1); }
void PickMenu(uint8_t) { RunMenus(1, 3); }
void MenuBar(uint8_t) { RunMenus(0, 0); }

// After each byte of the marker the cursor moves right, just as if the bytes had been typed one
// key at a time.
void MusicMarker(uint8_t) {
  for (char c : kMusicMarker) {
    TypeChar(static_cast<uint8_t>(c));
    CursorRight();
  }
}

void TypeAndRight(uint8_t ch) {
  TypeChar(ch);
  CursorRight();
}

// F9: the character chart from code 0; the chosen character is typed.
void CharChart(uint8_t) {
  // AsciiChart receives the start code by reference and, when it returns true, leaves the chosen
  // code there; on false nothing is typed.
  uint8_t code = 0;
  if (AsciiChart(code, false)) TypeAndRight(code);
}

// Null slots are skipped, so a scan code with a nullptr command or no table row does nothing.
void RunExtended(uint8_t sc) {
  if (KeyHandler h = gEditorKeys.extended[sc]) h(sc);
}

// WordStar control keys; false when the code is not one of them.
bool WordStarKey(uint8_t key) {
  switch (key) {
    case 1: PrevWord(); return true;
    case 3: SetCursorPos(kScreenCols, View().LastRow); return true;
    case 4: Move(scan::Right); return true;
    case 5: Move(scan::Up); return true;
    case 6: NextWord(); return true;
    case 7: DeleteCell(); return true;
    case 11: RunExtended(scan::AltK); return true;  // the block command menu
    case 18: SetCursorPos(1, View().FirstRow); return true;
    case 19: Move(scan::Left); return true;
    case 24: Move(scan::Down); return true;
    default: return false;
  }
}

// With Scroll Lock on, every byte is typed as a character, control codes included. Otherwise the
// control keys below take precedence over the WordStar keys, digits and '+' may be remapped, and
// anything left over is typed.
void DispatchOrdinary(uint8_t key) {
  if (ShiftState(kScrollLock)) {  // "AllChars": every byte is typed
    TypeAndRight(key);
    return;
  }
  switch (key) {
    case 8:
      // Shift-Backspace calls the clear-screen hook only when one is set. Plain Backspace does
      // nothing at column 1; elsewhere it removes the character to the left.
      if (ShiftHeld()) {
        if (gEditorKeys.clearScreen) gEditorKeys.clearScreen(0);
      } else if (CursorX() != 1) {
        Move(scan::Left);
        DeleteCell();
      }
      return;
    case 9: {
      const int t = gEditor.TABSIZE;
      // With TABSIZE 8, column 1 goes to 9 and column 9 to 17. A stop beyond kScreenCols leaves
      // the cursor where it is.
      const int col = ((CursorX() - 1) / t + 1) * t + 1;
      if (col <= kScreenCols) SetCursorPos(col, CursorY());
      return;
    }
    case 10: SplitLine(); return;
    // Enter only moves down a row and back to column 1; it does not split the line (code 10 does).
    case 13:
      Move(scan::Down);
      SetCursorPos(1, CursorY());
      return;
    case 25:
      // Code 25 (Ctrl-Y) deletes the line only in WordStar mode or when CTRL_Y_DELLINE is set;
      // otherwise it is typed like any other byte.
      if (gEditor.WORDSTAR || gEditor.CTRL_Y_DELLINE)
        DeleteLine();
      else
        TypeAndRight(key);
      return;
    case 27:
      if (ShiftHeld())
        SaveUndo(gPages.CurrentPage, true);
      else
        Undo(gPages.CurrentPage);
      return;
    case 32:
      if (ShiftHeld()) {
        TypeChar(255);  // the solid space
      } else if (ShiftState(kCtrl)) {
        // Ctrl-Space writes a blank cell with PutCell instead of typing. All three space variants
        // then move right.
        PutCell(CursorX(), CursorY(), BlankCell());
      } else {
        TypeChar(' ');
      }
      CursorRight();
      return;
    default: break;
  }
  // While a character set is active, the digits and '+' type that set's characters instead of
  // themselves.
  if ((key >= '0' && key <= '9') || key == '+') {
    TypeAndRight(CharSetKeysActive() ? CharForKey(key) : key);
    return;
  }
  // Control codes that WordStarKey rejects, and every code when WordStar is off, fall through and
  // are typed.
  if (key < 32 && gEditor.WORDSTAR && WordStarKey(key)) return;
  TypeAndRight(key);
}

}  // namespace

// The extended keys of the editing loop. nullptr marks a command whose
// subsystem plugs it in later.
const ExtendedKeyCommand kExtendedKeyCommands[] = {
    {scan::Up, Move, "cursor up"},
    {scan::Down, Move, "cursor down"},
    {scan::Left, Move, "cursor left"},
    {scan::Right, Move, "cursor right"},
    {scan::PgUp, Move, "page up"},
    {scan::PgDn, Move, "page down"},
    {scan::CtrlPgUp, Move, "first page line"},
    {scan::CtrlPgDn, Move, "last page line"},
    {scan::Home, Home, "line start"},
    {scan::End, End, "line end"},
    {scan::CtrlHome, CtrlHome, "first view row"},
    {scan::CtrlEnd, CtrlEnd, "last view row"},
    {scan::CtrlRight, WordRight, "next word"},
    {scan::CtrlLeft, WordLeft, "previous word"},
    {scan::ShiftTab, BackTab, "back tab"},
    {scan::Ins, Ins, "insert mode / insert cell"},
    {scan::Del, Del, "delete cell"},
    {scan::AltI, AltI, "insert line"},
    {scan::AltY, AltY, "delete / undelete line"},
    {scan::AltX, AltX, "quit"},
    {scan::AltJ, AltJ, "jump page"},
    {scan::AltM, AltM, "menu bar on/off"},
    {scan::Alt1 + 0, ChooseCharSet, "character set 1"},
    {scan::Alt1 + 1, ChooseCharSet, "character set 2"},
    {scan::Alt1 + 2, ChooseCharSet, "character set 3"},
    {scan::Alt1 + 3, ChooseCharSet, "character set 4"},
    {scan::Alt1 + 4, ChooseCharSet, "character set 5"},
    {scan::Alt1 + 5, ChooseCharSet, "character set 6"},
    {scan::Alt1 + 6, ChooseCharSet, "character set 7"},
    {scan::Alt1 + 7, ChooseCharSet, "character set 8"},
    {scan::Alt1 + 8, ChooseCharSet, "character set 9"},
    {scan::Alt1 + 9, ChooseCharSet, "character set 10"},
    {scan::AltF, nullptr, "choose the foreground"},
    {scan::AltB, nullptr, "choose the background"},
    {scan::AltG, nullptr, "take the colours under the cursor"},
    {scan::AltA, nullptr, "colour chooser"},
    {scan::AltE, nullptr, "exchange attribute"},
    {scan::AltP, nullptr, "paint mode"},
    {scan::AltD, nullptr, "draw mode"},
    {scan::AltR, nullptr, "right-adjust the line"},
    {scan::AltL, nullptr, "left-adjust the line"},
    {scan::AltC, nullptr, "centre the line"},
    {scan::AltT, nullptr, "tab size"},
    {scan::AltW, nullptr, "scroll mode"},
    {scan::AltQ, nullptr, "ruler"},
    {scan::AltF1 + 8, nullptr, "25 / 43-50 lines"},
    {scan::AltK, nullptr, "block command menu"},
    {scan::AltO, nullptr, "frame"},
    {scan::AltV, nullptr, "border fill"},
    {scan::AltN, nullptr, "font mode"},
    {scan::AltS, nullptr, "BBS codes"},
    {scan::AltU, nullptr, "unfurl BBS codes"},
    {scan::AltH, nullptr, "help"},
    {scan::F1, nullptr, "help"},
    {scan::AltZ, nullptr, "OS shell"},
    {scan::F2, Save, "save"},
    {scan::F3, LoadMenu, "load (FILE menu)"},
    {scan::AltF1 + 2, PickMenu, "pick list (FILE menu)"},
    {scan::F5, nullptr, "animation mode"},
    {scan::F6, nullptr, "record a macro"},
    {scan::CtrlF1 + 0, nullptr, "play macro 1"},
    {scan::CtrlF1 + 1, nullptr, "play macro 2"},
    {scan::CtrlF1 + 2, nullptr, "play macro 3"},
    {scan::CtrlF1 + 3, nullptr, "play macro 4"},
    {scan::CtrlF1 + 4, nullptr, "play macro 5"},
    {scan::CtrlF1 + 5, nullptr, "play macro 6"},
    {scan::CtrlF1 + 6, nullptr, "play macro 7"},
    {scan::CtrlF1 + 7, nullptr, "play macro 8"},
    {scan::CtrlF1 + 8, nullptr, "play macro 9"},
    {scan::CtrlF1 + 9, nullptr, "play macro 10"},
    {scan::F7, nullptr, "music editor"},
    {scan::AltF1 + 6, MusicMarker, "music marker"},
    {scan::F9, CharChart, "character chart"},
    {scan::F10, MenuBar, "menu bar"},
};
const int kExtendedKeyCommandCount = static_cast<int>(sizeof kExtendedKeyCommands / sizeof kExtendedKeyCommands[0]);

// Clears clearScreen and every handler plugged in with SetExtendedKeyHandler, so those must be set
// again after a reset. Rows are written in table order, and nullptr rows leave their slot empty.
void ResetEditorKeys() {
  gEditorKeys = EditorKeyTable{};
  for (int i = 0; i < kExtendedKeyCommandCount; ++i)
    gEditorKeys.extended[kExtendedKeyCommands[i].scan] = kExtendedKeyCommands[i].handler;
}

void SetExtendedKeyHandler(uint8_t scan, KeyHandler handler) { gEditorKeys.extended[scan] = handler; }

// A queued command is read before the keyboard, so keys that menu items queue run through the same
// table as keys that are pressed.
void DispatchKey(uint8_t first) {
  if (first != 0) {
    DispatchOrdinary(first);
    return;
  }
  uint8_t sc = HasPendingCommand() ? NextCommandKey() : ReadKeyCode();
  RunExtended(sc);
}
