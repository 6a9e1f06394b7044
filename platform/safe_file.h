// Writing a file so that it is replaced only when complete: the data goes to
// a new file in the same directory, which is flushed to disk and then renamed
// over the old one. A failure at any step leaves the old file as it was and
// nothing of the new one behind.
//
// What the name stands for is kept: a symbolic link is followed (a dangling
// one creates the file it points to, a loop is an error); a device, FIFO or
// socket is written through, never replaced; the replaced file's mode,
// owner and group carry over (owner and group where the process may set
// them); a file with other hard links is rewritten in place once the new
// contents are complete beside it, so every link sees them.
#pragma once
#include <cstddef>
#include <string>

struct SafeFile {
  int fd = -1;
  std::string target;  // the file being replaced (symbolic links followed)
  std::string temp;    // the new contents until they are complete; empty when written through
  std::string error;   // why the first failure happened; empty while all is well
  bool through = false;  // target is not a regular file: written directly
  bool inPlace = false;  // target has other hard links: copied into it at the end
  // Set before SafeFileBegin: a FIFO without a reader is waited for (the
  // command-line tools, like any shell command). Otherwise it is an error at
  // once, so that a program with a screen never hangs on one.
  bool waitForReader = false;
  // Set before SafeFileCommit: false leaves the new file to the system's
  // own flushing instead of waiting for the disk (an image the command-line
  // tools draw, which can be drawn again); the replacement is whole all the
  // same.
  bool durable = true;

  SafeFile() = default;
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;
  ~SafeFile();  // a file neither committed nor abandoned is abandoned
};

// Starts a new file for path. False (with error set) when it cannot be
// created, for example because the directory is missing or not writable.
// Temporary files of ours that a process which is gone left beside the
// target are removed first.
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

// Removes the temporary files of every SafeFile still open. Only
// async-signal-safe calls: for the handlers of the signals that end the
// program.
void RemoveSafeFileTempsFromSignal();
// For programs without the terminal's handlers (the command-line tools):
// SIGTERM, SIGINT, SIGHUP and SIGQUIT remove the temporary files before the
// signal ends the process.
void RemoveSafeFileTempsOnSignals();
