// A mode's keys: each key names a command of the command table and the
// argument it is given, as tmux binds its keys per table. A mode is its key
// table and its drawing; its loop waits with WaitForModeKey (key_wait.h),
// which serves what every mode offers (help, macros), and runs every other
// key through RunKey. Keys that end the mode run LeaveMode, which the loop
// sees in ModeScope.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "editor/core/command_table.h"

// A modifier a binding asks to be held with its key; the first binding of a
// key whose modifier is held wins, so the plain one comes last.
enum class Held : uint8_t { Any, Shift, Ctrl };

struct KeyBinding {
  int key = 0;  // an ordinary key 1..255, or ExtKey(scan code) for an extended one
  CommandId command = CommandId::None;
  CommandArg arg{};
  Held held = Held::Any;
};

struct KeyTable {
  std::string_view helpTopic;  // F1 and Alt-H show it; empty: the mode has no help
  std::span<const KeyBinding> keys;
  bool upperCase = false;  // letters come upper-cased: the table names 'P', not 'p'
  // An ordinary key that no binding names runs this command with the key as
  // its character (the typing of a mode); None: such keys do nothing.
  CommandId otherKeys = CommandId::None;
};

constexpr int ExtKey(uint8_t scanCode) { return 256 + scanCode; }

// The key's binding; nullptr when the table names none.
const KeyBinding* FindBinding(const KeyTable& table, int key);
// Runs the binding's command with its argument (the key's character for an
// ordinary key). The command's own result comes back.
bool RunBinding(const KeyBinding& binding, int key);
// Runs what the table does with the key: its binding, or the otherKeys
// command for an ordinary key. False when the key runs nothing.
bool RunKey(const KeyTable& table, int key);

// How the innermost running mode was left.
enum class ModeEnd : uint8_t { Running, Keep, Cancel };

struct ModeLoopState {
  ModeEnd end = ModeEnd::Running;
};

extern ModeLoopState gModeLoop;

void ResetModeLoop();

// One run of a mode's loop: LeaveMode ends the innermost one, and a mode
// run from inside another (a colour chooser in paint mode) leaves the outer
// one running.
class ModeScope {
 public:
  ModeScope() : outer_(gModeLoop) { gModeLoop = ModeLoopState{}; }
  ~ModeScope() { gModeLoop = outer_; }
  ModeScope(const ModeScope&) = delete;
  ModeScope& operator=(const ModeScope&) = delete;
  bool Running() const { return gModeLoop.end == ModeEnd::Running; }
  ModeEnd End() const { return gModeLoop.end; }

 private:
  ModeLoopState outer_;
};

// The arguments of LeaveMode.
constexpr CommandArg kKeep = ArgNumber(static_cast<int>(ModeEnd::Keep));
constexpr CommandArg kCancel = ArgNumber(static_cast<int>(ModeEnd::Cancel));

// LeaveMode and the small commands every mode shares.
void RegisterModeCommands();
