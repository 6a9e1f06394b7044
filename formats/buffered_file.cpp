#include "formats/buffered_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

BufferedFile gBufferedFile;

namespace {

void Release(BufferedFile& f) {
  f.mode = BufferedFile::Mode::Closed;
  f.memory = nullptr;
  f.memoryLeft = 0;
  f.fileLeft = 0;
  std::vector<uint8_t>().swap(f.buffer);
  f.bytes = nullptr;
  f.refill = nullptr;
  f.position = f.filled = 0;
  f.lastBlock = false;
  f.EndOfInput = true;
}

// Fills the buffer as far as the input allows; the number of bytes read.
size_t Fill(BufferedFile& f) {
  size_t got = 0;
  if (f.memory != nullptr) {
    got = f.memoryLeft < f.buffer.size() ? f.memoryLeft : f.buffer.size();
    std::memcpy(f.buffer.data(), f.memory, got);
    f.memory += got;
    f.memoryLeft -= got;
    return got;
  }
  const size_t want = f.fileLeft < f.buffer.size() ? static_cast<size_t>(f.fileLeft) : f.buffer.size();
  while (got < want) {
    ssize_t n = read(f.fd, f.buffer.data() + got, want - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (f.error.empty()) f.error = std::strerror(errno);
      break;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  f.fileLeft -= got;
  return got;
}

// The most bytes a record's trailer can take: byte 26, the comment block
// with its 255 lines, the record.
constexpr size_t kLongestTrailer = 1 + 5 + 255 * kSauceCommentLine + kSauceSize;

bool ReadAt(int fd, uint8_t* into, size_t n, off_t at) {
  while (n > 0) {
    const ssize_t got = pread(fd, into, n, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got;
    n -= static_cast<size_t>(got);
    at += got;
  }
  return true;
}

// Finds the record at the end of an open file and returns how many bytes
// the picture has; a file whose size cannot be known (a pipe) is read whole.
uint64_t PictureBytesOf(BufferedFile& f) {
  struct stat st;
  if (fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return UINT64_MAX;
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  if (size < kSauceSize) return size;
  uint8_t id[7];
  if (!ReadAt(f.fd, id, sizeof id, static_cast<off_t>(size - kSauceSize)) || std::memcmp(id, "SAUCE00", 7) != 0)
    return size;
  const size_t tailSize = static_cast<size_t>(size < kLongestTrailer ? size : kLongestTrailer);
  std::vector<uint8_t> tail(tailSize);
  if (!ReadAt(f.fd, tail.data(), tailSize, static_cast<off_t>(size - tailSize))) return size;
  const SauceScan scan = ScanSauce(tail.data(), tail.size());
  f.sauce = scan.record;
  return size - tailSize + scan.pictureEnd;
}

void StartReading(BufferedFile& f) {
  f.mode = BufferedFile::Mode::Read;
  f.buffer.assign(BufferedFile::kSize, 0);
  f.bytes = f.buffer.data();
  f.refill = [](ByteSource&) { RefillBuffered(); };
  f.position = 0;
  f.filled = Fill(f);
  f.lastBlock = f.filled < f.buffer.size();
  f.EndOfInput = f.filled == 0;
  f.BytesRead = 0;
}

}  // namespace

bool OpenBuffered(const std::string& name, char mode) {
  BufferedFile& f = gBufferedFile;
  AbandonBuffered();
  f.name = name;
  f.error.clear();
  f.sauce = SauceRecord{};
  f.BytesWritten = 0;
  if (mode == 'R' || mode == 'r') {
    f.fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (f.fd < 0) {
      f.error = std::strerror(errno);
      return false;
    }
    f.fileLeft = PictureBytesOf(f);
    StartReading(f);
    return true;
  }
  if (!SafeFileBegin(f.out, name)) {
    f.error = f.out.error;
    return false;
  }
  f.mode = BufferedFile::Mode::Write;
  f.buffer.assign(BufferedFile::kSize, 0);
  f.bytes = f.buffer.data();
  f.position = f.filled = 0;
  return true;
}

void OpenBufferedBytes(const void* data, size_t size) {
  BufferedFile& f = gBufferedFile;
  AbandonBuffered();
  f.name.clear();
  f.error.clear();
  f.memory = static_cast<const uint8_t*>(data);
  const SauceScan scan = ScanSauce(f.memory, size);
  f.sauce = scan.record;
  f.memoryLeft = scan.pictureEnd;
  StartReading(f);
}

void RefillBuffered() {
  BufferedFile& f = gBufferedFile;
  if (f.mode != BufferedFile::Mode::Read || f.position < f.filled) return;
  f.position = f.filled = 0;
  if (!f.lastBlock) {
    f.filled = Fill(f);
    f.lastBlock = f.filled < f.buffer.size();
  }
  f.EndOfInput = f.filled == 0;
}

ByteSink BufferedSink() {
  ByteSink sink;
  sink.put = [](ByteSink&, std::string_view bytes) { WriteText(bytes); };
  return sink;
}

void FlushBuffered() {
  BufferedFile& f = gBufferedFile;
  if (f.mode != BufferedFile::Mode::Write || f.filled == 0) return;
  SafeFileWrite(f.out, f.buffer.data(), f.filled);
  f.filled = 0;
}

void WriteText(std::string_view text) {
  BufferedFile& f = gBufferedFile;
  if (f.mode != BufferedFile::Mode::Write) return;
  while (!text.empty()) {
    size_t room = f.buffer.size() - f.filled;
    size_t n = text.size() < room ? text.size() : room;
    std::memcpy(f.buffer.data() + f.filled, text.data(), n);
    f.filled += n;
    f.BytesWritten += static_cast<uint32_t>(n);
    text.remove_prefix(n);
    if (f.filled == f.buffer.size()) FlushBuffered();
  }
}

void WriteByte(uint8_t b) {
  BufferedFile& f = gBufferedFile;
  if (f.mode != BufferedFile::Mode::Write) return;
  f.buffer[f.filled++] = b;
  ++f.BytesWritten;
  if (f.filled == f.buffer.size()) FlushBuffered();
}

FileResult CloseBuffered() {
  BufferedFile& f = gBufferedFile;
  FileResult result;
  if (f.mode == BufferedFile::Mode::Write) {
    FlushBuffered();
    if (!SafeFileCommit(f.out) && f.error.empty()) f.error = f.out.error;
  } else if (f.fd >= 0) {
    close(f.fd);
  }
  f.fd = -1;
  Release(f);
  if (!f.error.empty()) result = {false, f.error};
  return result;
}

void AbandonBuffered() {
  BufferedFile& f = gBufferedFile;
  if (f.mode == BufferedFile::Mode::Write) SafeFileAbandon(f.out);
  if (f.fd >= 0) close(f.fd);
  f.fd = -1;
  Release(f);
}
