#include "formats/utf8_ansi.h"

#include <string>

#include "formats/ansi_reader.h"
#include "formats/ansi_writer.h"
#include "formats/utf8_text.h"

PictureRead ReadUtf8Ansi(ByteSource& in, PictureTarget& target, const ReadOptions& options) {
  Utf8Source source;
  StartUtf8Source(source, in);
  PictureRead read = ReadAnsi(source, target, options);
  target.unmappedChars += source.unmapped;
  read.complete = read.complete && in.EndOfInput;
  return read;
}

size_t WriteUtf8Ansi(const PictureArea& area, const WriteOptions& options, ByteSink& out) {
  const uint32_t start = out.BytesWritten;
  // The ANSI writer with the record, whose iCE mode it writes by; the
  // record it appends is taken off again and written anew for the new size.
  std::string ansi;
  ByteSink sink = StringSink(ansi);
  WriteAnsi(area, options, sink);
  const SauceRecord* record = options.sauce != nullptr && options.sauce->present ? options.sauce : nullptr;
  size_t trailer = 0;
  if (record != nullptr) {
    const size_t comments = std::min<size_t>(record->comments.size(), 255);
    trailer = 1 + (comments > 0 ? 5 + comments * kSauceCommentLine : 0) + kSauceSize;
  }
  const std::string_view picture(ansi.data(), ansi.size() - trailer);
  std::string text;
  if (RecordIceColours(options) && !options.utf8Record) text = "\x1b[?33h";
  text += Utf8OfCp437(picture);
  SinkText(out, text);
  if (record != nullptr && options.utf8Record) {
    std::string tail = ansi.substr(ansi.size() - trailer);
    // The record's file size field: the picture as it is now.
    const uint32_t size = static_cast<uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) tail[tail.size() - kSauceSize + 90 + static_cast<size_t>(i)] = static_cast<char>(size >> (8 * i));
    SinkText(out, tail);
  }
  return out.BytesWritten - start;
}
