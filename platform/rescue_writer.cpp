#include "platform/rescue_writer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

struct RescueCopy {
  std::string path, temp, bytes;
};

// Read by signal handlers: the published index is the only thing they
// look at before reading a copy that is complete.
struct RescueSlotsState {
  RescueCopy copies[kRescueSlots][2];
  volatile sig_atomic_t published[kRescueSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  // The descriptor holding the lock of each slot's file, and the file's name.
  int lockFd[kRescueSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::string lockPath[kRescueSlots];
};

RescueSlotsState gRescueSlots;

bool ValidSlot(int slot) { return slot >= 0 && slot < kRescueSlots; }

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The slot's lock is now held through fd; the one it replaces goes.
void KeepLock(int slot, int fd) {
  const int old = gRescueSlots.lockFd[slot];
  gRescueSlots.lockFd[slot] = fd;
  if (old >= 0 && old != fd) close(old);
}

void SetLock(int slot, const std::string& path, int fd) {
  KeepLock(slot, fd);
  gRescueSlots.lockPath[slot] = path;
}

// Creates path, empty and locked, failing when it exists: first under a name
// of this process's own, locked there, then linked to its name, so that no
// other instance ever sees the file unlocked.
int CreateLocked(const std::string& path) {
  const std::string temp = path + "." + std::to_string(getpid()) + ".claim";
  int fd = open(temp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    close(fd);
    unlink(temp.c_str());
    errno = err;
    return -1;
  }
  const bool linked = link(temp.c_str(), path.c_str()) == 0;
  const int err = errno;
  unlink(temp.c_str());
  if (linked) return fd;
  close(fd);
  if (err == EEXIST) {
    errno = err;
    return -1;
  }
  // A file system without hard links: the name is taken at once, and
  // locked a moment later.
  fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

}  // namespace

void PublishRescue(int slot, const std::string& path, const std::string& bytes) {
  if (!ValidSlot(slot)) return;
  const sig_atomic_t now = gRescueSlots.published[slot];
  const int next = now == 0 ? 1 : 0;
  RescueCopy& copy = gRescueSlots.copies[slot][next];
  copy.path = path;
  copy.temp = path + ".part";
  copy.bytes = bytes;
  // The copy is complete before a handler on this thread can see it published.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  gRescueSlots.published[slot] = next;
}

void WithdrawRescue(int slot) {
  if (ValidSlot(slot)) gRescueSlots.published[slot] = -1;
}

void WithdrawAllRescues() {
  for (int slot = 0; slot < kRescueSlots; ++slot) WithdrawRescue(slot);
}

bool RescuePublished(int slot) { return ValidSlot(slot) && gRescueSlots.published[slot] >= 0; }

bool WriteRescueSlot(int slot) {
  if (!RescuePublished(slot)) return true;
  const RescueCopy& copy = gRescueSlots.copies[slot][gRescueSlots.published[slot]];
  const int fd = open(copy.temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // Locked before it takes the name: the name stays this instance's.
  flock(fd, LOCK_EX | LOCK_NB);
  bool ok = WriteAll(fd, copy.bytes.data(), copy.bytes.size()) && fsync(fd) == 0;
  if (ok && rename(copy.temp.c_str(), copy.path.c_str()) == 0) {
    KeepLock(slot, fd);
    return true;
  }
  const int savedErrno = errno;
  close(fd);
  unlink(copy.temp.c_str());
  errno = savedErrno;
  return false;
}

void WriteRescuesFromSignal() {
  for (int slot = 0; slot < kRescueSlots; ++slot) WriteRescueSlot(slot);
}

RescueWriteReport WriteRescuesNow() {
  RescueWriteReport report;
  for (int slot = 0; slot < kRescueSlots; ++slot) {
    if (!RescuePublished(slot)) continue;
    const std::string path = gRescueSlots.copies[slot][gRescueSlots.published[slot]].path;
    if (WriteRescueSlot(slot))
      report.written.push_back(path);
    else
      report.failed.push_back(path + ": " + std::strerror(errno));
  }
  return report;
}

bool ClaimRescuePath(int slot, const std::string& path) {
  if (!ValidSlot(slot)) {
    errno = EINVAL;
    return false;
  }
  const int fd = CreateLocked(path);
  if (fd < 0) return false;
  SetLock(slot, path, fd);
  return true;
}

void AdoptRescueLock(int slot, const std::string& path, int fd) {
  if (ValidSlot(slot)) SetLock(slot, path, fd);
}

void ReleaseRescue(int slot, bool remove) {
  if (!ValidSlot(slot)) return;
  WithdrawRescue(slot);
  // Removed while still locked: no other instance takes it for a left-over.
  if (remove && !gRescueSlots.lockPath[slot].empty()) unlink(gRescueSlots.lockPath[slot].c_str());
  KeepLock(slot, -1);
  gRescueSlots.lockPath[slot].clear();
}

void ReleaseAllRescueLocks() {
  for (int slot = 0; slot < kRescueSlots; ++slot) {
    KeepLock(slot, -1);
    gRescueSlots.lockPath[slot].clear();
  }
}

int LockLeftOverRescue(const std::string& path) {
  // The owner may put a new copy in place between our open and our lock:
  // the lock must be on the file that has the name.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      close(fd);
      errno = err;
      return -1;
    }
    struct stat held {}, named {};
    if (fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
        held.st_dev == named.st_dev)
      return fd;
    close(fd);
  }
  errno = EWOULDBLOCK;
  return -1;
}
