/*
 * Writes the bytes through begin, write and commit, stopping at the first step that fails.
 */
#include "config/whole_file_write.h"

#include "platform/safe_file.h"

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error) {
  SafeFile file;
  bool ok = SafeFileBegin(file, path) && SafeFileWrite(file, bytes.data(), bytes.size()) && SafeFileCommit(file);
  if (!ok && error) *error = path + ": " + file.error;
  return ok;
}
