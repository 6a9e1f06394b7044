// The one data file open at a time, read or written through a buffer. The
// editor's picture loads hand it to the readers as their ByteSource, its
// saves hand BufferedSink to the writers. Writing replaces the file only
// when it is complete (SafeFile): a failed write leaves the old file as it
// was.
//
// Reading stops where the picture ends: a SAUCE record at the end of the
// file (with its byte 26 and comment block) is found when the file is
// opened, kept in `sauce`, and never delivered, so no reader has to know of
// it. A file is read through the one file reader (platform/file_read.h) as
// far as kPictureReadLimit; what goes on past that is left out, and `cut`
// says so (a notice, not a failure: the first part is read).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/sauce_record.h"
#include "formats/byte_sink.h"
#include "formats/byte_source.h"
#include "platform/safe_file.h"

// What became of a file operation: a failure carries the reason to show.
struct FileResult {
  bool ok = true;
  std::string error;
};

// Reading, the file is a ByteSource: its buffer is the window, and the
// readers take its bytes as they take bytes in memory.
struct BufferedFile : ByteSource {
  enum class Mode { Closed, Read, Write };
  // Larger than a disk sector buffer needs to be: fewer system calls, and
  // nothing depends on the size.
  static constexpr size_t kSize = 64 * 1024;

  Mode mode = Mode::Closed;
  std::string name;
  std::string held;                    // reading a file: its bytes, as far as a picture can reach
  const uint8_t* memory = nullptr;     // reading: the picture bytes not yet in the buffer
  size_t memoryLeft = 0;
  SafeFile out;                        // writing
  std::vector<uint8_t> buffer;         // allocated while open
  // position: next buffer byte to read; filled: valid bytes (reading) or
  // bytes waiting (writing); EndOfInput, BytesRead: as for any ByteSource.
  bool lastBlock = false;              // the last fill reached the end of the input
  uint32_t BytesWritten = 0;           // bytes handed to WriteText / WriteByte since opening
  SauceRecord sauce;                   // the record at the end of the file last opened for reading
  std::string error;                   // the first failure
  std::string cut;                     // reading: what was left out of a file past kPictureReadLimit; empty: nothing
};

extern BufferedFile gBufferedFile;

// The most of a file a picture load reads: every cell of the tallest page a
// loaded picture can make (9,999 lines) drawn several times over with colour
// changes and cursor moves, as the command-line tools read.
constexpr size_t kPictureReadLimit = 9999u * 80 * 32;

// What a read cut at limit left out: "only the first LIMIT bytes are read;
// N bytes are left out" (leftOut 0: the length is not known).
std::string CutReadNotice(size_t limit, uint64_t leftOut);

// mode 'R': opens an existing file; false when it cannot be opened. mode 'W':
// starts a new file to replace name; false when it cannot be created.
bool OpenBuffered(const std::string& name, char mode);
// Reads from bytes in memory as if they were a file (tests, fuzzing and
// measuring the readers without the disk). The bytes must stay valid until
// CloseBuffered.
void OpenBufferedBytes(const void* data, size_t size);

// Refills the buffer once it is used up, so that EndOfInput is exact also
// when the file ends on a buffer boundary.
void RefillBuffered();

// The next byte; 0 once EndOfInput (which the readers check first).
inline uint8_t ReadByte() { return ReadByte(gBufferedFile); }

void WriteText(std::string_view text);
void WriteByte(uint8_t b);
// A sink that writes through WriteText into the file open for writing.
ByteSink BufferedSink();
// Hands the bytes waiting in the buffer to the file.
void FlushBuffered();
// Reading: closes the file. Writing: flushes and puts the new file in place
// of the old one. Either way the result says whether everything went well;
// after a failed write nothing of the new file is left.
FileResult CloseBuffered();
// Writing: throws the new file away, the old one stays. Reading: closes.
void AbandonBuffered();
