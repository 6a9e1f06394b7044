#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string Reason(int err) { return std::strerror(err); }

// Reads into buf until it is full or the input ends; -1 with errno on failure.
ssize_t ReadFully(int fd, char* buf, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = read(fd, buf + done, size - done);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

bool ReadTail(int fd, const struct stat& st, size_t tailSize, FileRead* out) {
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  const size_t take = size < tailSize ? static_cast<size_t>(size) : tailSize;
  if (lseek(fd, static_cast<off_t>(size - take), SEEK_SET) < 0) return false;
  out->tail.assign(take, '\0');
  ssize_t n = ReadFully(fd, out->tail.data(), take);
  if (n < 0) return false;
  out->tail.resize(static_cast<size_t>(n));
  return true;
}

}  // namespace

bool ReadFileContents(const std::string& path, FileRead* out, std::string* error, size_t limit, size_t tailSize) {
  *out = FileRead{};
  // Non-blocking open: a FIFO without a writer must not hang the open.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *error = Reason(errno);
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    *error = Reason(errno);
    close(fd);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    *error = Reason(EISDIR);
    close(fd);
    return false;
  }
  // Reads wait for data again, as they do on any ordinary file.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const bool regular = S_ISREG(st.st_mode);
  // Read in pieces up to one byte past the limit, which tells whether the
  // file goes on: an endless device costs no more memory than the limit.
  constexpr size_t kPiece = 64 * 1024;
  size_t have = 0;
  for (;;) {
    const size_t want = limit + 1 - have < kPiece ? limit + 1 - have : kPiece;
    if (want == 0) break;
    out->bytes.resize(have + want);
    const ssize_t n = ReadFully(fd, out->bytes.data() + have, want);
    if (n < 0) {
      *error = Reason(errno);
      out->bytes.clear();
      close(fd);
      return false;
    }
    have += static_cast<size_t>(n);
    if (static_cast<size_t>(n) < want) break;
  }
  out->bytes.resize(have);
  if (out->bytes.size() > limit) {
    out->bytes.resize(limit);
    out->cut = true;
    if (regular && static_cast<uint64_t>(st.st_size) > limit) {
      out->leftOut = static_cast<uint64_t>(st.st_size) - limit;
      if (tailSize > 0 && !ReadTail(fd, st, tailSize, out)) out->tail.clear();
    }
  }
  close(fd);
  return true;
}

bool ReadSmallFile(const std::string& path, std::string* bytes, std::string* error, size_t limit) {
  FileRead read;
  if (!ReadFileContents(path, &read, error, limit)) return false;
  if (read.cut) {
    *error = "larger than " + std::to_string(limit >> 20) + " MB";
    bytes->clear();
    return false;
  }
  *bytes = std::move(read.bytes);
  return true;
}
