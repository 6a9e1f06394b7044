// The rescue copies of unsaved pages, kept ready so that the handlers of the
// signals that end the program can write them with nothing but open(2),
// write(2), fsync(2), close(2), flock(2) and rename(2): no allocation, no
// locks.
//
// Each slot holds two prepared copies (file name and bytes). The program
// fills the one not published and then publishes it with a single store, so
// a signal arriving at any moment sees either the old copy or the new one
// whole, never one half made.
//
// Several instances of the program may share one rescue directory. A rescue
// file belongs to the instance that claimed its name, which holds an
// exclusive flock(2) on it for as long as it runs: another instance leaves a
// locked file alone, and a file nobody holds was left by an instance that
// has ended.
#pragma once
#include <string>
#include <vector>

constexpr int kRescueSlots = 9;  // one per page; 0 is not used

// Makes path and bytes the copy written for slot from now on.
void PublishRescue(int slot, const std::string& path, const std::string& bytes);
// Nothing is written for slot any more.
void WithdrawRescue(int slot);
void WithdrawAllRescues();
// Whether a copy is published for slot.
bool RescuePublished(int slot);

// Writes the published copy of slot to its file: first beside it under a
// temporary name, then renamed over it, so a rescue file is always whole.
// The new file is locked before it takes the name. Async-signal-safe; false
// (errno set) when it could not be written.
bool WriteRescueSlot(int slot);
// Every published slot, from a signal handler.
void WriteRescuesFromSignal();

// What WriteRescuesNow did: the files written, and the reason for each one
// that could not be.
struct RescueWriteReport {
  std::vector<std::string> written;
  std::vector<std::string> failed;  // "PATH: reason"
};
// Every published slot, outside a signal handler, saying what became of them.
RescueWriteReport WriteRescuesNow();

// Makes path the rescue file of slot, empty and locked, unless a file of
// that name exists (false, errno EEXIST) or it cannot be made (false, errno
// set). A claimed name is never taken by another instance, even before the
// first copy is written.
bool ClaimRescuePath(int slot, const std::string& path);
// Slot takes over fd, a descriptor holding the lock of the file at path
// (from LockLeftOverRescue).
void AdoptRescueLock(int slot, const std::string& path, int fd);
// The slot's file is given up: withdrawn, removed when remove is true, and
// its lock let go.
void ReleaseRescue(int slot, bool remove);
// Every lock let go, the files left as they are (a test, or a program run
// ending).
void ReleaseAllRescueLocks();

// The lock of a rescue file left by an instance that has ended: a descriptor
// holding it, or -1 when the file is another running instance's (errno
// EWOULDBLOCK) or cannot be opened.
int LockLeftOverRescue(const std::string& path);
