// The configuration keys: for each key its number, its name in TXQ.CFG, the
// kind of value it takes and the setting it fills, in the order in which the
// configuration program writes them. The reader, the compiled settings file
// and the writer all walk this one table.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/editor_state.h"

enum class ConfigKind { Flag, Number, Colour, Text, LoadMode, ClearMode };

struct ConfigKey {
  int index;         // what ConfigKeyIndex returns; 30 is not used
  const char* name;  // upper case, as written in TXQ.CFG
  ConfigKind kind;
  // The setting: exactly one of these is set, the one that fits the kind
  // (load and clear modes are numbers).
  bool EditorState::*flag = nullptr;
  int EditorState::*number = nullptr;
  uint8_t EditorState::*colour = nullptr;
  std::string EditorState::*text = nullptr;
  // Numbers: the clamp applied to the 16-bit value, then the width kept.
  int low = INT16_MIN, high = INT16_MAX;
  int bits = 16;
  // Colours: backgrounds keep only the dark eight (a light colour becomes its
  // dark partner).
  bool mod8 = false;
  // Texts: the most characters kept, and whether the value keeps the case the
  // user gave it (file names, directories and extensions on Linux) instead of
  // being upper-cased.
  int width = 0;
  bool keepCase = false;
};

// Every key, in the order written to TXQ.CFG.
std::span<const ConfigKey> ConfigKeys();
constexpr size_t kConfigKeyCount = 58;

// The number 1..58 of an upper-cased, trimmed key text (whole-text match), or
// 0 for any other text.
int ConfigKeyIndex(std::string_view key);
// The key with that number, or nullptr.
const ConfigKey* FindConfigKey(int number);

// Converts a trimmed value text as the key's kind says and stores it in the
// settings. Bad values never fail: a flag that is not ON is off, a number that
// is not a number is 0 (then clamped), an unknown colour or mode word leaves
// the setting as it was, and a long text is cut.
void StoreConfigValue(const ConfigKey& key, std::string_view value);
// A number after the key's clamp and width.
int ClampConfigNumber(const ConfigKey& key, int value);

// "ANSI", "AVATAR", "ASCII", "AUTO" for the load modes 0..3; "CLEAR", "HOME",
// "NONE" for the clear modes 0..2; empty for any other number. The mode
// numbers of words, or -1.
std::string LoadModeName(int mode);
std::string ClearModeName(int mode);
int LoadModeFromName(std::string_view word);
int ClearModeFromName(std::string_view word);
