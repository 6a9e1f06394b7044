// What each key does in the editing loop. Ordinary keys are typed or run a
// typing primitive; extended keys go through one table of scan code ->
// command, in which the commands of subsystems still to come are empty
// (nullptr) until they plug their handler in.
#pragma once
#include <cstdint>

using KeyHandler = void (*)(uint8_t scan);

struct ExtendedKeyCommand {
  uint8_t scan;
  KeyHandler handler;  // nullptr: does nothing yet
  const char* what;
};

// The editing loop's extended keys, in the order of the key table.
extern const ExtendedKeyCommand kExtendedKeyCommands[];
extern const int kExtendedKeyCommandCount;

struct EditorKeyTable {
  KeyHandler extended[256] = {};
  KeyHandler clearScreen = nullptr;  // Shift-Backspace
};

extern EditorKeyTable gEditorKeys;

// Fills the table from kExtendedKeyCommands.
void ResetEditorKeys();
// Plugs a command into the table (or takes it out with nullptr).
void SetExtendedKeyHandler(uint8_t scan, KeyHandler handler);

// Handles one key whose first byte has been read; for 0 the scan code comes
// from the pending command queue or the keyboard.
void DispatchKey(uint8_t first);
