/*
 * Runs a mode's keys. FindBinding returns the first binding whose key matches and whose Held
 * modifier is down. RunBinding hands its argument, with the key's byte filled in, to RunCommand.
 * RunKey falls back to otherKeys for unbound ordinary keys. LeaveMode records the end in gModeLoop
 * for ModeScope.
 */
#include "editor/core/key_table.h"

#include "common/keyboard.h"
#include "common/screen_access.h"
#include "platform/bios.h"

ModeLoopState gModeLoop;

void ResetModeLoop() { gModeLoop = ModeLoopState{}; }

namespace {

bool HeldNow(Held held) {
  switch (held) {
    case Held::Shift: return ShiftHeld();
    case Held::Ctrl: return ShiftState(kCtrl);
    default: return true;
  }
}

bool LeaveMode(CommandArg& arg) {
  // Any number other than Cancel's counts as Keep.
  gModeLoop.end = arg.number == static_cast<int>(ModeEnd::Cancel) ? ModeEnd::Cancel : ModeEnd::Keep;
  return true;
}

// Home and End of the modes that keep the cursor on its row.
bool CursorToColumn(CommandArg& arg) {
  SetCursorPos(arg.number, CursorY());
  return true;
}

}  // namespace

const KeyBinding* FindBinding(const KeyTable& table, int key) {
  for (const KeyBinding& b : table.keys)
    if (b.key == key && HeldNow(b.held)) return &b;
  return nullptr;
}

bool RunBinding(const KeyBinding& binding, int key) {
  CommandArg arg = binding.arg;
  // A binding that sets its own character, such as the solid space's 255, keeps it; extended keys
  // get none.
  if (key < 256 && arg.character == 0) arg.character = static_cast<uint8_t>(key);
  return RunCommand(binding.command, arg);
}

bool RunKey(const KeyTable& table, int key) {
  if (const KeyBinding* b = FindBinding(table, key)) {
    RunBinding(*b, key);
    return true;
  }
  if (key >= 256 || table.otherKeys == CommandId::None) return false;
  RunCommand(table.otherKeys, ArgChar(static_cast<uint8_t>(key)));
  return true;
}

void RegisterModeCommands() {
  RegisterCommands({
      {CommandId::LeaveMode, LeaveMode, "leave the mode"},
      {CommandId::CursorToColumn, CursorToColumn, "cursor to a column of its row"},
  });
}
