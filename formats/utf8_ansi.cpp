#include "formats/utf8_ansi.h"

#include <algorithm>
#include <string>

#include "formats/ansi_reader.h"
#include "formats/ansi_writer.h"
#include "formats/utf8_text.h"
#include "platform/cp437.h"

namespace {

// The ANSI writer's bytes with their characters as UTF-8: the escape
// sequences, line ends and the music text (ESC[M up to byte 14) stay as
// they are; every other byte is a cell's character, and the ones below 32
// become their glyphs (a terminal would take them as controls). Tab is
// left alone: no ANSI reader keeps it as a character anyway.
std::string EncodeAnsiText(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size() + ansi.size() / 2);
  std::string run;  // characters not yet encoded
  auto flush = [&] {
    out += Utf8OfCp437(run);
    run.clear();
  };
  size_t i = 0;
  while (i < ansi.size()) {
    const uint8_t c = static_cast<uint8_t>(ansi[i]);
    if (c == 27 && i + 1 < ansi.size() && ansi[i + 1] == '[') {
      flush();
      size_t k = i + 2;
      while (k < ansi.size() && !(ansi[k] >= 0x40 && ansi[k] <= 0x7E)) ++k;
      if (k < ansi.size() && ansi[k] == 'M') {  // music: its text up to byte 14
        while (k < ansi.size() && ansi[k] != 14) ++k;
      }
      const size_t end = std::min(k + 1, ansi.size());
      out.append(ansi.substr(i, end - i));
      i = end;
      continue;
    }
    if (c == 13 || c == 10 || c == 9 || c == 27 || c == 0) {
      flush();
      out += static_cast<char>(c);
    } else if (c < 32) {
      flush();
      out += Cp437ToUtf8(c);
    } else {
      run += static_cast<char>(c);
    }
    ++i;
  }
  flush();
  return out;
}

}  // namespace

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
  text += EncodeAnsiText(picture);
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
