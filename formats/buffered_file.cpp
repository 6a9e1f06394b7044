/*
 * Keeps the single buffered file in gBufferedFile and moves it between Closed, Read and Write.
 * Opening for reading loads the file or takes the caller's memory, finds the SAUCE record, and
 * limits the readable bytes to the picture before it. Fill copies those bytes a buffer at a time,
 * and RefillBuffered brings the next block once the window is used up. Opening for writing starts
 * a SafeFile; WriteText and WriteByte collect bytes and flush each full buffer, then CloseBuffered
 * commits while AbandonBuffered discards. Every open first abandons whatever was open.
 */
#include "formats/buffered_file.h"

#include <cstring>

#include "platform/file_read.h"

BufferedFile gBufferedFile;

namespace {

// Frees the held bytes and the buffer by swapping them with empties, and sets EndOfInput so that a
// reader gets nothing more; error is kept.
void Release(BufferedFile& f) {
  f.mode = BufferedFile::Mode::Closed;
  f.memory = nullptr;
  f.memoryLeft = 0;
  std::string().swap(f.held);
  std::vector<uint8_t>().swap(f.buffer);
  f.bytes = nullptr;
  f.refill = nullptr;
  f.position = f.filled = 0;
  f.lastBlock = false;
  f.EndOfInput = true;
}

// Fills the buffer as far as the input allows; the number of bytes read.
size_t Fill(BufferedFile& f) {
  // Takes the smaller of what is left and the buffer: 70,000 bytes left fill 65,536 and leave
  // 4,464 for the next call.
  const size_t got = f.memoryLeft < f.buffer.size() ? f.memoryLeft : f.buffer.size();
  if (got > 0) std::memcpy(f.buffer.data(), f.memory, got);  // an empty input may have no memory at all
  f.memory += got;
  f.memoryLeft -= got;
  return got;
}

// The most bytes a record's trailer can take: byte 26, the comment block
// with its 255 lines, the record.
constexpr size_t kLongestTrailer = 1 + 5 + 255 * kSauceCommentLine + kSauceSize;

void StartReading(BufferedFile& f) {
  f.mode = BufferedFile::Mode::Read;
  f.buffer.assign(BufferedFile::kSize, 0);
  f.bytes = f.buffer.data();
  // The refill ignores its argument and works on gBufferedFile.
  f.refill = [](ByteSource&) { RefillBuffered(); };
  f.position = 0;
  f.filled = Fill(f);
  // A first fill shorter than the buffer means the input is used up, so RefillBuffered does not
  // call Fill again; an empty input is at its end at once.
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
  f.cut.clear();
  f.sauce = SauceRecord{};
  f.BytesWritten = 0;
  if (mode == 'R' || mode == 'r') {
    // Through the one file reader, as far as a picture can reach: a file
    // that goes on (or a device that never ends) costs no more than that.
    FileRead read;
    if (!ReadFileContents(name, &read, &f.error, kPictureReadLimit, kLongestTrailer)) return false;
    f.held = std::move(read.bytes);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(f.held.data());
    size_t pictureEnd = f.held.size();
    // Only an uncut file ends in its record: the scan gives the record and where the picture
    // stops, so the trailer is never delivered.
    if (!read.cut) {
      const SauceScan scan = ScanSauce(bytes, f.held.size());
      f.sauce = scan.record;
      pictureEnd = scan.pictureEnd;
    } else {
      // The record of a file that was cut is in its tail.
      f.sauce = ScanSauce(reinterpret_cast<const uint8_t*>(read.tail.data()), read.tail.size()).record;
      // Here every byte held counts as picture, since the trailer was not in them.
      f.cut = CutReadNotice(kPictureReadLimit, read.leftOut);
    }
    f.memory = bytes;
    f.memoryLeft = pictureEnd;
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

std::string CutReadNotice(size_t limit, uint64_t leftOut) {
  return "only the first " + std::to_string(limit) + " bytes are read; " +
         (leftOut > 0 ? std::to_string(leftOut) + " bytes are left out" : std::string("the rest is left out"));
}

void OpenBufferedBytes(const void* data, size_t size) {
  BufferedFile& f = gBufferedFile;
  AbandonBuffered();
  f.name.clear();
  f.error.clear();
  f.cut.clear();
  f.memory = static_cast<const uint8_t*>(data);
  const SauceScan scan = ScanSauce(f.memory, size);
  f.sauce = scan.record;
  f.memoryLeft = scan.pictureEnd;
  StartReading(f);
}

void RefillBuffered() {
  BufferedFile& f = gBufferedFile;
  // Does nothing while bytes of the window are unread, so a call in the middle of a window cannot
  // drop them.
  if (f.mode != BufferedFile::Mode::Read || f.position < f.filled) return;
  f.position = f.filled = 0;
  if (!f.lastBlock) {
    f.filled = Fill(f);
    f.lastBlock = f.filled < f.buffer.size();
  }
  // A file that ends on a buffer boundary reaches EndOfInput only on the refill that brings
  // nothing.
  f.EndOfInput = f.filled == 0;
}

ByteSink BufferedSink() {
  ByteSink sink;
  // Whatever sink is passed, the bytes go to the global file.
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
    // Copies as much as fits and flushes each full buffer: 100,000 bytes into an empty buffer
    // flush 65,536 and leave 34,464 waiting.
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
    // A commit failure is recorded only when no earlier failure was.
    if (!SafeFileCommit(f.out) && f.error.empty()) f.error = f.out.error;
  }
  // Release leaves error as it is, so the result below can still report it.
  Release(f);
  if (!f.error.empty()) result = {false, f.error};
  return result;
}

void AbandonBuffered() {
  BufferedFile& f = gBufferedFile;
  if (f.mode == BufferedFile::Mode::Write) SafeFileAbandon(f.out);
  Release(f);
}
