/*
 * Turns one key of the editing loop into a command. Extended keys (256 + scan code) are looked up
 * by scan code in gEditorKeys, which ResetEditorKeys fills from the extended bindings of
 * kEditingKeys and SetExtendedKeyCommand can change one entry at a time; that lookup ignores a
 * binding's Held modifier. Ordinary keys are typed as they are while Scroll Lock is on. Otherwise
 * the WordStar table gets them first when WORDSTAR is set, and kEditingKeys takes the rest, typing
 * any byte it does not bind. ResetEditorKeys has to run before extended keys dispatch to anything.
 */
#include "editor/core/editor_keys.h"

#include "common/editor_state.h"
#include "common/keyboard.h"
#include "platform/bios.h"
#include "platform/key_codes.h"

EditorKeyTable gEditorKeys;

namespace {

// The editing loop's keys. Keys whose command belongs to a subsystem still
// to come name it already; it runs once it is registered. F1, Alt-H and
// Ctrl-F1..Ctrl-F10 are served by the wait (help, macros).
constexpr KeyBinding kEditingBindings[] = {
    {8, CommandId::ClearScreen, {}, Held::Shift},
    {8, CommandId::Backspace},
    {9, CommandId::NextTabStop},
    {10, CommandId::SplitLine},
    {13, CommandId::NewLine},
    {25, CommandId::DeleteLineOrType},
    {27, CommandId::SaveUndo, {}, Held::Shift},
    {27, CommandId::Undo},
    {' ', CommandId::TypeChar, ArgChar(255), Held::Shift},  // the solid space
    {' ', CommandId::PutBlankCell, {}, Held::Ctrl},
    {' ', CommandId::TypeChar},
    {ExtKey(scan::Up), CommandId::CursorUp},
    {ExtKey(scan::Down), CommandId::CursorDown},
    {ExtKey(scan::Left), CommandId::CursorLeft},
    {ExtKey(scan::Right), CommandId::CursorRight},
    {ExtKey(scan::PgUp), CommandId::PageUp},
    {ExtKey(scan::PgDn), CommandId::PageDown},
    {ExtKey(scan::CtrlPgUp), CommandId::FirstPageLine},
    {ExtKey(scan::CtrlPgDn), CommandId::LastPageLine},
    {ExtKey(scan::Home), CommandId::LineStart},
    {ExtKey(scan::End), CommandId::LineEnd},
    {ExtKey(scan::CtrlHome), CommandId::FirstViewRow},
    {ExtKey(scan::CtrlEnd), CommandId::LastViewRow},
    {ExtKey(scan::CtrlRight), CommandId::NextWord},
    {ExtKey(scan::CtrlLeft), CommandId::PreviousWord},
    {ExtKey(scan::ShiftTab), CommandId::BackTab},
    {ExtKey(scan::Ins), CommandId::InsertModeOrCell},
    {ExtKey(scan::Del), CommandId::DeleteCell},
    {ExtKey(scan::AltI), CommandId::InsertLine},
    {ExtKey(scan::AltY), CommandId::DeleteOrUndeleteLine},
    {ExtKey(scan::AltX), CommandId::Quit},
    {ExtKey(scan::AltJ), CommandId::JumpPage},
    {ExtKey(scan::AltM), CommandId::ToggleMenuBar},
    {ExtKey(scan::Alt1 + 0), CharSetCommand(1)},
    {ExtKey(scan::Alt1 + 1), CharSetCommand(2)},
    {ExtKey(scan::Alt1 + 2), CharSetCommand(3)},
    {ExtKey(scan::Alt1 + 3), CharSetCommand(4)},
    {ExtKey(scan::Alt1 + 4), CharSetCommand(5)},
    {ExtKey(scan::Alt1 + 5), CharSetCommand(6)},
    {ExtKey(scan::Alt1 + 6), CharSetCommand(7)},
    {ExtKey(scan::Alt1 + 7), CharSetCommand(8)},
    {ExtKey(scan::Alt1 + 8), CharSetCommand(9)},
    {ExtKey(scan::Alt1 + 9), CharSetCommand(10)},
    {ExtKey(scan::AltF), CommandId::ChooseForeground},
    {ExtKey(scan::AltB), CommandId::ChooseBackground},
    {ExtKey(scan::AltG), CommandId::TakeCursorColours},
    {ExtKey(scan::AltA), CommandId::AdaptColour},
    {ExtKey(scan::AltE), CommandId::ExchangeAttribute},
    {ExtKey(scan::AltP), CommandId::PaintMode},
    {ExtKey(scan::AltD), CommandId::DrawMode},
    {ExtKey(scan::AltR), CommandId::RightAdjust},
    {ExtKey(scan::AltL), CommandId::LeftAdjust},
    {ExtKey(scan::AltC), CommandId::CentreLine},
    {ExtKey(scan::AltT), CommandId::TabSize},
    {ExtKey(scan::AltW), CommandId::ScrollMode},
    {ExtKey(scan::AltQ), CommandId::Ruler},
    {ExtKey(scan::AltF1 + 8), CommandId::SwitchScreenMode},
    {ExtKey(scan::AltK), CommandId::BlockMenu},
    {ExtKey(scan::AltO), CommandId::Frame},
    {ExtKey(scan::AltV), CommandId::BorderFill},
    {ExtKey(scan::AltN), CommandId::FontMode},
    {ExtKey(scan::AltS), CommandId::BbsCodes},
    {ExtKey(scan::AltU), CommandId::UnfurlBbsCodes},
    {ExtKey(scan::AltZ), CommandId::OsShell},
    {ExtKey(scan::AltBackspace), CommandId::UndoStep},
    {ExtKey(scan::AltEquals), CommandId::RedoStep},
    {ExtKey(scan::F2), CommandId::Save},
    {ExtKey(scan::F3), CommandId::LoadMenu},
    {ExtKey(scan::AltF1 + 2), CommandId::PickMenu},
    {ExtKey(scan::F5), CommandId::AnimationMode},
    {ExtKey(scan::F6), CommandId::RecordMacro},
    {ExtKey(scan::F7), CommandId::MusicEditor},
    {ExtKey(scan::AltF1 + 6), CommandId::MusicMarker},
    {ExtKey(scan::F9), CommandId::CharChart},
    {ExtKey(scan::F10), CommandId::MenuBar},
};

// Plain control bytes with no Held modifier, consulted only while gEditor.WORDSTAR is set. The
// table has no otherKeys command, so RunKey reports false for any byte it does not bind, and
// DispatchKey passes that byte on to kEditingKeys.
constexpr KeyBinding kWordStarBindings[] = {
    {1, CommandId::PreviousWord},  {3, CommandId::ViewBottomRight}, {4, CommandId::CursorRight},
    {5, CommandId::CursorUp},      {6, CommandId::NextWord},        {7, CommandId::DeleteCell},
    {11, CommandId::BlockMenu},    {18, CommandId::FirstViewRow},   {19, CommandId::CursorLeft},
    {24, CommandId::CursorDown},
};

}  // namespace

// FindBinding takes the first binding whose modifier is held, so the Shift and Ctrl entries for 8,
// 27 and the space must stand before the plain ones. An ordinary byte that no binding names runs
// TypeKey with it as its character; upperCase is false, so letters arrive as typed.
const KeyTable kEditingKeys{"TXQ", kEditingBindings, false, CommandId::TypeKey};
// otherKeys stays None, which is what lets unbound keys fall through to kEditingKeys.
const KeyTable kWordStarKeys{"TXQ", kWordStarBindings};

void ResetEditorKeys() {
  // Starts from an empty table, so overrides made with SetExtendedKeyCommand since the last reset
  // are dropped.
  gEditorKeys = EditorKeyTable{};
  // Only extended bindings are copied, each at its scan code: ExtKey(scan::F2) lands at
  // extended[scan::F2]. If a scan code were bound twice, the later binding would win.
  for (const KeyBinding& b : kEditingKeys.keys)
    if (b.key >= 256) gEditorKeys.extended[b.key - 256] = b.command;
}

// A uint8_t scan code always indexes inside the 256 entries.
void SetExtendedKeyCommand(uint8_t scan, CommandId command) { gEditorKeys.extended[scan] = command; }

CommandId ExtendedKeyCommand(uint8_t scan) { return gEditorKeys.extended[scan]; }

void DispatchKey(int key) {
  // Extended keys skip FindBinding, so no Held modifier is checked; they run whatever entry the
  // scan code holds.
  if (key >= 256) {
    RunCommand(ExtendedKeyCommand(static_cast<uint8_t>(key - 256)));
    return;
  }
  // "AllChars": every byte is typed as it is.
  if (ShiftState(kScrollLock)) {
    RunCommand(CommandId::TypeChar, ArgChar(static_cast<uint8_t>(key)));
    return;
  }
  // RunKey on the WordStar table is true only for a byte it binds; anything else falls through.
  if (gEditor.WORDSTAR && RunKey(kWordStarKeys, key)) return;
  RunKey(kEditingKeys, key);
}
