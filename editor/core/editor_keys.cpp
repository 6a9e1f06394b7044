#include "editor/core/editor_keys.h"

#include "editor/core/char_sets.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"
#include "editor/core/typing.h"
#include "platform/bios.h"
#include "platform/key_codes.h"

EditorKeyTable gEditorKeys;

namespace {

bool ShiftHeld() { return ShiftState(kLeftShift) || ShiftState(kRightShift); }

void TypeAndRight(uint8_t ch) {
  TypeChar(ch);
  CursorRight();
}

// WordStar control keys; false when the code is not one of them.
bool WordStarKey(uint8_t key) {
  switch (key) {
    case 1: RunCommand(CommandId::PreviousWord); return true;
    case 3: SetCursorPos(kScreenCols, View().LastRow); return true;
    case 4: RunCommand(CommandId::CursorRight); return true;
    case 5: RunCommand(CommandId::CursorUp); return true;
    case 6: RunCommand(CommandId::NextWord); return true;
    case 7: RunCommand(CommandId::DeleteCell); return true;
    case 11: RunCommand(CommandId::BlockMenu); return true;
    case 18: RunCommand(CommandId::FirstViewRow); return true;
    case 19: RunCommand(CommandId::CursorLeft); return true;
    case 24: RunCommand(CommandId::CursorDown); return true;
    default: return false;
  }
}

void DispatchOrdinary(uint8_t key) {
  if (ShiftState(kScrollLock)) {  // "AllChars": every byte is typed
    TypeAndRight(key);
    return;
  }
  switch (key) {
    case 8:
      if (ShiftHeld()) {
        RunCommand(CommandId::ClearScreen);
      } else if (CursorX() != 1) {
        MoveCursor(scan::Left, true);
        DeleteCell();
      }
      return;
    case 9: {
      const int t = gEditor.TABSIZE;
      const int col = ((CursorX() - 1) / t + 1) * t + 1;
      if (col <= kScreenCols) SetCursorPos(col, CursorY());
      return;
    }
    case 10: SplitLine(); return;
    case 13:
      MoveCursor(scan::Down, true);
      SetCursorPos(1, CursorY());
      return;
    case 25:
      if (gEditor.WORDSTAR || gEditor.CTRL_Y_DELLINE)
        RunCommand(CommandId::DeleteLine);
      else
        TypeAndRight(key);
      return;
    case 27: RunCommand(ShiftHeld() ? CommandId::SaveUndo : CommandId::Undo); return;
    case 32:
      if (ShiftHeld()) {
        TypeChar(255);  // the solid space
      } else if (ShiftState(kCtrl)) {
        PutCell(CursorX(), CursorY(), BlankCell());
      } else {
        TypeChar(' ');
      }
      CursorRight();
      return;
    default: break;
  }
  if ((key >= '0' && key <= '9') || key == '+') {
    TypeAndRight(CharSetKeysActive() ? CharForKey(key) : key);
    return;
  }
  if (key < 32 && gEditor.WORDSTAR && WordStarKey(key)) return;
  TypeAndRight(key);
}

}  // namespace

// The extended keys of the editing loop. Keys whose command belongs to a
// subsystem still to come name it already; it runs once it is registered.
const ExtendedKeyBinding kExtendedKeys[] = {
    {scan::Up, CommandId::CursorUp},
    {scan::Down, CommandId::CursorDown},
    {scan::Left, CommandId::CursorLeft},
    {scan::Right, CommandId::CursorRight},
    {scan::PgUp, CommandId::PageUp},
    {scan::PgDn, CommandId::PageDown},
    {scan::CtrlPgUp, CommandId::FirstPageLine},
    {scan::CtrlPgDn, CommandId::LastPageLine},
    {scan::Home, CommandId::LineStart},
    {scan::End, CommandId::LineEnd},
    {scan::CtrlHome, CommandId::FirstViewRow},
    {scan::CtrlEnd, CommandId::LastViewRow},
    {scan::CtrlRight, CommandId::NextWord},
    {scan::CtrlLeft, CommandId::PreviousWord},
    {scan::ShiftTab, CommandId::BackTab},
    {scan::Ins, CommandId::InsertModeOrCell},
    {scan::Del, CommandId::DeleteCell},
    {scan::AltI, CommandId::InsertLine},
    {scan::AltY, CommandId::DeleteOrUndeleteLine},
    {scan::AltX, CommandId::Quit},
    {scan::AltJ, CommandId::JumpPage},
    {scan::AltM, CommandId::ToggleMenuBar},
    {scan::Alt1 + 0, CharSetCommand(1)},
    {scan::Alt1 + 1, CharSetCommand(2)},
    {scan::Alt1 + 2, CharSetCommand(3)},
    {scan::Alt1 + 3, CharSetCommand(4)},
    {scan::Alt1 + 4, CharSetCommand(5)},
    {scan::Alt1 + 5, CharSetCommand(6)},
    {scan::Alt1 + 6, CharSetCommand(7)},
    {scan::Alt1 + 7, CharSetCommand(8)},
    {scan::Alt1 + 8, CharSetCommand(9)},
    {scan::Alt1 + 9, CharSetCommand(10)},
    {scan::AltF, CommandId::ChooseForeground},
    {scan::AltB, CommandId::ChooseBackground},
    {scan::AltG, CommandId::TakeCursorColours},
    {scan::AltA, CommandId::AdaptColour},
    {scan::AltE, CommandId::ExchangeAttribute},
    {scan::AltP, CommandId::PaintMode},
    {scan::AltD, CommandId::DrawMode},
    {scan::AltR, CommandId::RightAdjust},
    {scan::AltL, CommandId::LeftAdjust},
    {scan::AltC, CommandId::CentreLine},
    {scan::AltT, CommandId::TabSize},
    {scan::AltW, CommandId::ScrollMode},
    {scan::AltQ, CommandId::Ruler},
    {scan::AltF1 + 8, CommandId::SwitchScreenMode},
    {scan::AltK, CommandId::BlockMenu},
    {scan::AltO, CommandId::Frame},
    {scan::AltV, CommandId::BorderFill},
    {scan::AltN, CommandId::FontMode},
    {scan::AltS, CommandId::BbsCodes},
    {scan::AltU, CommandId::UnfurlBbsCodes},
    {scan::AltH, CommandId::Help},
    {scan::F1, CommandId::Help},
    {scan::AltZ, CommandId::OsShell},
    {scan::F2, CommandId::Save},
    {scan::F3, CommandId::LoadMenu},
    {scan::AltF1 + 2, CommandId::PickMenu},
    {scan::F5, CommandId::AnimationMode},
    {scan::F6, CommandId::RecordMacro},
    {scan::CtrlF1 + 0, PlayMacroCommand(1)},
    {scan::CtrlF1 + 1, PlayMacroCommand(2)},
    {scan::CtrlF1 + 2, PlayMacroCommand(3)},
    {scan::CtrlF1 + 3, PlayMacroCommand(4)},
    {scan::CtrlF1 + 4, PlayMacroCommand(5)},
    {scan::CtrlF1 + 5, PlayMacroCommand(6)},
    {scan::CtrlF1 + 6, PlayMacroCommand(7)},
    {scan::CtrlF1 + 7, PlayMacroCommand(8)},
    {scan::CtrlF1 + 8, PlayMacroCommand(9)},
    {scan::CtrlF1 + 9, PlayMacroCommand(10)},
    {scan::F7, CommandId::MusicEditor},
    {scan::AltF1 + 6, CommandId::MusicMarker},
    {scan::F9, CommandId::CharChart},
    {scan::F10, CommandId::MenuBar},
};
const int kExtendedKeyCount = static_cast<int>(sizeof kExtendedKeys / sizeof kExtendedKeys[0]);

void ResetEditorKeys() {
  gEditorKeys = EditorKeyTable{};
  for (int i = 0; i < kExtendedKeyCount; ++i) gEditorKeys.extended[kExtendedKeys[i].scan] = kExtendedKeys[i].command;
}

void SetExtendedKeyCommand(uint8_t scan, CommandId command) { gEditorKeys.extended[scan] = command; }

CommandId ExtendedKeyCommand(uint8_t scan) { return gEditorKeys.extended[scan]; }

void DispatchKey(int key) {
  if (key < 256)
    DispatchOrdinary(static_cast<uint8_t>(key));
  else
    RunCommand(ExtendedKeyCommand(static_cast<uint8_t>(key - 256)));
}
