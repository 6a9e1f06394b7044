// TXQ.DAT, the compiled settings: every configuration setting and the number
// of pages, made after a clean parse of TXQ.CFG and used instead of parsing it
// again while the stamp stored in it equals the stamp of TXQ.CFG.
//
// The file is one fixed-width record of 629 bytes, all numbers little-endian,
// texts as a length byte followed by their full width (bytes past the length
// are zero):
//
//   offset  size  contents
//        0     8  "TXQDAT02" (the last two digits number this layout)
//        8     8  ConfigStamp, signed: the modification time of TXQ.CFG in
//                 nanoseconds since 1970, 0 when there was no TXQ.CFG
//       16   612  the 56 settings in the order of the configuration keys
//                 (INSERT first, RESCUEINTERVAL last), each as:
//                   flag          1 byte, 1 on, anything else off
//                   number        2 bytes, signed (TABSIZE ... RESCUEINTERVAL,
//                                 LOADMODE, CLEARSCREEN)
//                   colour        1 byte, 0..15
//                   ANSIEXT, ASCIIEXT, AVATAREXT        1 + 8 bytes each
//                   BBSCONFIGFILENAME, DEFAULTANSIDIR   1 + 255 bytes each
//                   MENUSHORTCUT                        1 + 10 bytes
//      628     1  the number of pages, 1..8
//
// A file of any other size, with another tag, a text longer than its width or
// a value outside its range counts as damaged, and nothing of it is taken.
#pragma once
#include <cstdint>
#include <string>

constexpr size_t kCompiledSettingsSize = 629;

// Writes TXQ.DAT (replacing it) from the current settings under the stamp.
// False when it could not be written, with the reason in *error.
bool WriteCompiledSettings(int64_t configStamp, std::string* error = nullptr);
// Reads TXQ.DAT into the settings; false (settings untouched) when it is
// missing or damaged.
bool ReadCompiledSettings();
// The stamp stored in TXQ.DAT, or 1 when there is no usable file (a missing
// TXQ.CFG gives 0, so the two never match).
int64_t StoredConfigStamp();

// The record itself, for tests and tools.
std::string CompiledSettingsRecord(int64_t configStamp);
bool ApplyCompiledSettingsRecord(const std::string& record);
