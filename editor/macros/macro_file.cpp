/*
 * Converts between the macro table and the fixed-size bytes of the macro file, and reads and
 * writes that file in the home directory. ReadMacroFile checks the path with stat, reads at most
 * one byte past the expected size and hands the bytes to ParseMacroFile. ParseMacroFile keeps each
 * whole, in-limit record and builds one status-row message naming every fault. WriteMacroFile
 * serialises with MacroFileBytes and replaces the file through SafeFile.
 */
#include "editor/macros/macro_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "common/home_dir.h"
#include "platform/file_read.h"
#include "platform/safe_file.h"

namespace {

// Offsets inside a record: key count at 0, keys from 1, description length at 101, description
// from 102; byte 132 stays 0.
constexpr size_t kKeysAt = 1;
constexpr size_t kDescriptionLengthAt = kKeysAt + kMacroKeyBytes;
constexpr size_t kDescriptionAt = kDescriptionLengthAt + 1;

// NumberList("", 3) gives "3"; NumberList("3", 7) gives "3, 7".
std::string NumberList(const std::string& list, int n) {
  return list.empty() ? std::to_string(n) : list + ", " + std::to_string(n);
}

}  // namespace

MacroFileResult ParseMacroFile(std::string_view bytes) {
  MacroFileResult r;
  const auto byte = [&bytes](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  std::string tooLong;  // the numbers of the records whose counts are above the limits
  bool manyTooLong = false;
  for (int n = 0; n < kMacroCount; ++n) {
    const size_t at = static_cast<size_t>(n) * kMacroRecordBytes;
    // A record cut short is not read: 300 bytes hold records 1 and 2 (266 bytes), and record 3
    // would need 399.
    if (at + kMacroRecordBytes > bytes.size()) break;
    const size_t keys = byte(at), chars = byte(at + kDescriptionLengthAt);
    if (keys > kMacroKeyBytes || chars > kMacroDescriptionChars) {
      // Set on the second bad record, so the message says "macros".
      if (!tooLong.empty()) manyTooLong = true;
      tooLong = NumberList(tooLong, n + 1);
      continue;
    }
    r.table[static_cast<size_t>(n)] =
        Macro{std::string(bytes.substr(at + kKeysAt, keys)), std::string(bytes.substr(at + kDescriptionAt, chars))};
    ++r.kept;
  }
  std::string faults;
  if (bytes.size() < kMacroFileBytes)
    faults = "cut short at " + std::to_string(bytes.size()) + " bytes";
  else if (bytes.size() > kMacroFileBytes)
    faults = "longer than " + std::to_string(kMacroFileBytes) + " bytes";
  if (!tooLong.empty()) {
    if (!faults.empty()) faults += "; ";
    faults += (manyTooLong ? "macros " : "macro ") + tooLong + " too long";
  }
  // Example: 1330 bytes with record 4 over its limits give "TXQ.MCR damaged, 9 of 10 macros kept:
  // macro 4 too long".
  if (!faults.empty())
    r.problem = std::string(kMacroFileName) + " damaged, " + std::to_string(r.kept) + " of " +
                std::to_string(kMacroCount) + " macros kept: " + faults;
  return r;
}

std::string MacroFileBytes(const MacroTable& table) {
  // Zero-filled, so the bytes past each key and description, and every record's last byte, are 0.
  std::string out(kMacroFileBytes, '\0');
  for (size_t n = 0; n < table.size(); ++n) {
    const size_t at = n * kMacroRecordBytes;
    const std::string_view keys = std::string_view(table[n].keys).substr(0, kMacroKeyBytes);
    const std::string_view text = std::string_view(table[n].description).substr(0, kMacroDescriptionChars);
    out[at] = static_cast<char>(keys.size());
    out.replace(at + kKeysAt, keys.size(), keys);
    out[at + kDescriptionLengthAt] = static_cast<char>(text.size());
    out.replace(at + kDescriptionAt, text.size(), text);
  }
  return out;
}

std::string MacroFilePath() { return HomeFileForRead(std::string(kMacroFileName)); }

MacroFileResult ReadMacroFile() {
  const std::string path = MacroFilePath();
  MacroFileResult r;
  const auto refuse = [&r](const std::string& reason) {
    r.problem = std::string(kMacroFileName) + " cannot be read (" + reason + "): no macros";
    return r;
  };
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    // A missing file is the normal first start: empty table, no problem.
    if (errno == ENOENT) return r;  // no macros yet
    return refuse(std::strerror(errno));
  }
  // A FIFO or a device could keep the start waiting; the file is never one.
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return refuse("not a regular file");
  FileRead read;
  std::string error;
  // One byte past the records tells a file that is too long.
  if (!ReadFileContents(path, &read, &error, kMacroFileBytes + 1)) return refuse(error);
  return ParseMacroFile(read.bytes);
}

bool WriteMacroFile(const MacroTable& table, std::string* error) {
  const std::string bytes = MacroFileBytes(table);
  SafeFile f;
  if (!SafeFileBegin(f, HomeFileForWrite(std::string(kMacroFileName))) ||
      !SafeFileWrite(f, bytes.data(), bytes.size()) || !SafeFileCommit(f)) {
    *error = f.error;
    return false;
  }
  return true;
}
