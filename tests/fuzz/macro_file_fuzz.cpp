// Arbitrary bytes as the macro file TXQ.MCR: every macro kept stays within
// the limits, a file of any other size than 1330 bytes or with a record
// dropped says so, and what is kept is written back as 1330 bytes that read
// again to the same macros without a complaint.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/macros/macro_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact copy, so that reading past the bytes is caught.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const MacroFileResult r = ParseMacroFile(bytes);
  if (r.kept < 0 || r.kept > kMacroCount) std::abort();
  if (r.kept > static_cast<int>(size / kMacroRecordBytes)) std::abort();
  for (const Macro& m : r.table)
    if (m.keys.size() > kMacroKeyBytes || m.description.size() > kMacroDescriptionChars) std::abort();
  const bool whole = size == kMacroFileBytes && r.kept == kMacroCount;
  if (whole != r.problem.empty()) std::abort();
  const std::string again = MacroFileBytes(r.table);
  if (again.size() != kMacroFileBytes) std::abort();
  const MacroFileResult back = ParseMacroFile(again);
  if (!back.problem.empty() || back.kept != kMacroCount || !(back.table == r.table)) std::abort();
  return 0;
}
