// What each key does in the editing loop. Ordinary keys are typed or run a
// typing primitive; extended keys go through one table of scan code ->
// command id, and the command table says what the command does (a key whose
// command is not in that table does nothing).
#pragma once
#include <cstdint>

#include "editor/core/command_table.h"

struct ExtendedKeyBinding {
  uint8_t scan;
  CommandId command;
};

// The editing loop's extended keys, in the order of the key table.
extern const ExtendedKeyBinding kExtendedKeys[];
extern const int kExtendedKeyCount;

struct EditorKeyTable {
  CommandId extended[256] = {};
};

extern EditorKeyTable gEditorKeys;

// Fills the table from kExtendedKeys.
void ResetEditorKeys();
// Binds a key to a command (or unbinds it with CommandId::None).
void SetExtendedKeyCommand(uint8_t scan, CommandId command);
CommandId ExtendedKeyCommand(uint8_t scan);

// Handles one whole key: an ordinary key as its byte, an extended one as
// 256 + scan code.
void DispatchKey(int key);
