// TXQ.DAT, the compiled settings: every configuration setting and the number
// of pages, made after a clean parse of TXQ.CFG and used instead of parsing it
// again while the stamp stored in it equals the stamp of TXQ.CFG.
//
// A text file, one value per line, every line ended by CR LF:
//
//   line 1       the ConfigStamp of TXQ.CFG, signed decimal (its modification
//                time in nanoseconds since 1970; 0 when there was none)
//   lines 2..    one line per entry of CompiledSettingsLayout(), in order
//                (INSERT .. MENUSHORTCUT, the page count, MENUON ..
//                MAXANSISTRINGLENGTH: lines 2 to 57; a setting added later
//                follows them):
//                  flag         1 on, 2 off (read: on only for 1)
//                  number       decimal, no blanks or leading zeros
//                  colour       the colour number in decimal
//                  text         as held, without quotes or padding
//                  LOADMODE     ANSI, AVATAR, ASCII or AUTO
//                  CLEARSCREEN  0, 1 or 2
//                  DISABLEMOREPROMPTINANIM  the one raw byte with that code
//                  page count   decimal 1..8 (after MENUSHORTCUT)
//   last line    "End of config"
//
// A file with a line missing or a line too many, a number that is not a
// number or lies outside its setting's range, or another last line counts
// as damaged, and nothing of it is taken. A file of the old binary form has
// no number on its first line: its stamp never matches, so it is parsed
// over and rewritten.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "config/config_keys.h"

// One line of the file after the stamp.
struct CompiledLine {
  enum class Kind { Setting, RawByte, PageCount };
  Kind kind;
  const ConfigKey* key;  // Setting and RawByte; nullptr for the page count
};

// The lines in file order.
std::span<const CompiledLine> CompiledSettingsLayout();

constexpr char kCompiledSettingsEnd[] = "End of config";

// Writes TXQ.DAT (replacing it) from the current settings under the stamp.
// False when it could not be written, with the reason in *error.
bool WriteCompiledSettings(int64_t configStamp, std::string* error = nullptr);
// Reads TXQ.DAT into the settings; false (settings untouched) when it is
// missing or damaged.
bool ReadCompiledSettings();
// The stamp on the first line of TXQ.DAT, or 1 when there is no file or no
// number there (a missing TXQ.CFG gives 0, so the two never match).
int64_t StoredConfigStamp();

// The file's text itself, for tests and tools.
std::string CompiledSettingsText(int64_t configStamp);
bool ApplyCompiledSettingsText(const std::string& text);
