// Writing a file so that it is replaced only when complete: the data goes to
// a new file in the same directory, which is flushed to disk and then renamed
// over the old one. A failure at any step leaves the old file as it was and
// nothing of the new one behind.
#pragma once
#include <cstddef>
#include <string>

struct SafeFile {
  int fd = -1;
  std::string target;  // the file being replaced (a symbolic link is followed)
  std::string temp;    // the new contents until they are complete
  std::string error;   // why the first failure happened; empty while all is well

  SafeFile() = default;
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;
  ~SafeFile();  // a file neither committed nor abandoned is abandoned
};

// Starts a new file for path. False (with error set) when it cannot be
// created, for example because the directory is missing or not writable.
bool SafeFileBegin(SafeFile& f, const std::string& path);
// Appends bytes. After the first failure nothing more is written and the
// result stays false.
bool SafeFileWrite(SafeFile& f, const void* data, size_t size);
// Flushes the new file to disk and puts it in place of the old one. False
// (with error set, the old file intact, the new one removed) on any failure
// and after any earlier failed write.
bool SafeFileCommit(SafeFile& f);
// Throws the new file away; the old one stays.
void SafeFileAbandon(SafeFile& f);
