// Reading a file into memory: the one way the programs read a whole file.
// Every failure (missing, a directory, no permission, an I/O error, too
// large) comes back as a reason to show; nothing throws.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Larger than any settings or data file the programs write.
inline constexpr size_t kSmallFileLimit = 16u << 20;

struct FileRead {
  std::string bytes;      // the first `limit` bytes at most
  bool cut = false;       // the file went on past the limit
  // A regular file that was cut: how many bytes were left out, and its last
  // tailSize bytes (SAUCE records live there). Zero and empty for a stream
  // (a pipe, a device) whose length cannot be known.
  uint64_t leftOut = 0;
  std::string tail;
};

// Reads path. A file longer than limit is cut there (out->cut); when
// tailSize is not 0 the end of a cut regular file is read too. False with
// *error set when the file cannot be read at all.
bool ReadFileContents(const std::string& path, FileRead* out, std::string* error, size_t limit,
                      size_t tailSize = 0);

// For settings and data files: the whole file, which must not be longer than
// limit. False with *error set otherwise.
bool ReadSmallFile(const std::string& path, std::string* bytes, std::string* error,
                   size_t limit = kSmallFileLimit);
