// The macro file TXQ.MCR: the ten macros as fixed records of 133 bytes, macro
// 1 first, 1330 bytes without a header. A record is the count of key bytes
// (0..100), 100 key bytes (an extended key as 0 and its scan code), the
// description's length (0..30), 30 description characters and a 0.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::string_view kMacroFileName = "TXQ.MCR";
inline constexpr int kMacroCount = 10;
inline constexpr size_t kMacroKeyBytes = 100;
inline constexpr size_t kMacroDescriptionChars = 30;
inline constexpr size_t kMacroRecordBytes = 1 + kMacroKeyBytes + 1 + kMacroDescriptionChars + 1;
inline constexpr size_t kMacroFileBytes = kMacroCount * kMacroRecordBytes;
static_assert(kMacroRecordBytes == 133 && kMacroFileBytes == 1330);

struct Macro {
  std::string keys;         // PC key bytes, at most kMacroKeyBytes
  std::string description;  // at most kMacroDescriptionChars

  bool operator==(const Macro&) const = default;
};

using MacroTable = std::array<Macro, kMacroCount>;

struct MacroFileResult {
  MacroTable table;     // the complete, valid records; the others empty
  int kept = 0;         // how many records came from the file
  std::string problem;  // what was wrong with the file, for the status row; empty when nothing was
};

// The records of a macro file's bytes. A file of another size keeps the
// records it holds whole; a record whose counts are above the limits is
// dropped. Every such fault is named in problem.
MacroFileResult ParseMacroFile(std::string_view bytes);
// The 1330 bytes of the table; keys and descriptions past their limits are cut.
std::string MacroFileBytes(const MacroTable& table);

// The file in the home directory (or the user's configuration directory).
std::string MacroFilePath();
// Reads TXQ.MCR. A missing file gives empty macros and no problem; one that
// cannot be read (a directory, a FIFO, no permission) empty macros and the
// reason.
MacroFileResult ReadMacroFile();
// Writes TXQ.MCR through a complete replacement; false with *error set.
bool WriteMacroFile(const MacroTable& table, std::string* error);
