#include "platform/rescue_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace {

struct RescueCopy {
  std::string path, temp, bytes;
};

// Read by signal handlers: the published index is the only thing they
// look at before reading a copy that is complete.
struct RescueSlotsState {
  RescueCopy copies[kRescueSlots][2];
  volatile sig_atomic_t published[kRescueSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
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
  bool ok = WriteAll(fd, copy.bytes.data(), copy.bytes.size()) && fsync(fd) == 0;
  const int savedErrno = errno;
  ok = close(fd) == 0 && ok;
  if (ok && rename(copy.temp.c_str(), copy.path.c_str()) == 0) return true;
  unlink(copy.temp.c_str());
  errno = savedErrno;
  return false;
}

void WriteRescuesFromSignal() {
  for (int slot = 0; slot < kRescueSlots; ++slot) WriteRescueSlot(slot);
}
