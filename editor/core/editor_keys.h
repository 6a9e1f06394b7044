// What each key does in the editing loop: one key table of key -> command
// id, and the command table says what the command does (a key whose command
// is not in that table does nothing). Ordinary keys no binding names are
// typed; with WORDSTAR on the WordStar control keys come first.
#pragma once
#include <cstdint>

#include "editor/core/command_table.h"
#include "editor/core/key_table.h"

// The editing loop's keys, and the WordStar control keys.
extern const KeyTable kEditingKeys;
extern const KeyTable kWordStarKeys;

// The extended keys as the loop runs them: filled from kEditingKeys, and a
// test may bind a key to another command.
struct EditorKeyTable {
  CommandId extended[256] = {};
};

extern EditorKeyTable gEditorKeys;

// Fills the table from kEditingKeys.
void ResetEditorKeys();
// Binds a key to a command (or unbinds it with CommandId::None).
void SetExtendedKeyCommand(uint8_t scan, CommandId command);
CommandId ExtendedKeyCommand(uint8_t scan);

// Handles one whole key: an ordinary key as its byte, an extended one as
// 256 + scan code.
void DispatchKey(int key);
