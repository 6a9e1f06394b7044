/*
 * Reads and writes the SAUCE trailer. ScanSauce takes the fixed fields from the last 128 bytes by
 * offset. It then looks for a comment block before the record, and for a byte-26 mark before that,
 * to find where the picture ends. SauceTrailerOf lays out the same bytes again and counts the
 * comments itself. Numbers are little-endian in both directions.
 */
#include "formats/sauce_record.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kCommentIdSize = 5;  // "COMNT"
constexpr int kMaxComments = 255;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// The top byte is widened before its shift, so a high bit cannot overflow a signed int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// A fixed-width text field: NULs end it, trailing blanks are padding.
std::string Field(const uint8_t* p, size_t width) {
  std::string s(reinterpret_cast<const char*>(p), width);
  size_t nul = s.find('\0');
  // Anything after the first NUL is dropped, even if it is not blank.
  if (nul != std::string::npos) s.resize(nul);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void PutField(std::vector<uint8_t>& out, const std::string& text, size_t width, uint8_t pad) {
  // Longer text is cut at width and shorter text padded with pad: blanks for the text fields, NUL
  // for the font name.
  for (size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : pad);
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(v & 0xFF);
  out.push_back(v >> 8);
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
}

bool IsCommentBlockAt(const uint8_t* data, size_t size, size_t offset) {
  // Only the "COMNT" tag is checked; the lines after it are taken as they are.
  return offset + kCommentIdSize <= size && std::memcmp(data + offset, "COMNT", kCommentIdSize) == 0;
}

}  // namespace

SauceScan ScanSauce(const uint8_t* data, size_t size) {
  SauceScan scan;
  scan.pictureEnd = size;
  // Data shorter than a record has none, and all of it stays picture.
  if (size < kSauceSize) return scan;
  const uint8_t* rec = data + size - kSauceSize;
  if (std::memcmp(rec, "SAUCE00", 7) != 0) return scan;

  SauceRecord& r = scan.record;
  r.present = true;
  r.title = Field(rec + 7, 35);
  r.author = Field(rec + 42, 20);
  r.group = Field(rec + 62, 20);
  r.date = Field(rec + 82, 8);
  r.fileSize = U32(rec + 90);
  r.dataType = rec[94];
  r.fileType = rec[95];
  r.tinfo1 = U16(rec + 96);
  r.tinfo2 = U16(rec + 98);
  r.tinfo3 = U16(rec + 100);
  r.tinfo4 = U16(rec + 102);
  r.flags = rec[105];
  r.fontName = Field(rec + 106, 22);

  size_t recordStart = size - kSauceSize;
  size_t end = recordStart;
  // The comment block sits right before the record. Its stated line count is
  // often wrong, so the stated count is tried first and then every other.
  int stated = rec[104];
  // Where a block of `lines` comment lines would start, or SIZE_MAX when it would not fit before
  // the record. Two lines start 5 + 128 = 133 bytes before the record.
  auto blockStartFor = [&](int lines) -> size_t {
    size_t bytes = kCommentIdSize + static_cast<size_t>(lines) * kSauceCommentLine;
    return bytes <= recordStart ? recordStart - bytes : SIZE_MAX;
  };
  int found = 0;
  if (stated > 0 && blockStartFor(stated) != SIZE_MAX && IsCommentBlockAt(data, size, blockStartFor(stated))) {
    found = stated;
  } else {
    // Counts are tried from one line up and the first tag found wins, so the block closest to the
    // record is taken. The search stops once a block would begin before the data.
    for (int lines = 1; lines <= kMaxComments; ++lines) {
      size_t at = blockStartFor(lines);
      if (at == SIZE_MAX) break;
      if (IsCommentBlockAt(data, size, at)) {
        found = lines;
        break;
      }
    }
  }
  if (found > 0) {
    size_t at = blockStartFor(found);
    // Each comment line is read from right after the tag, 64 bytes apart.
    for (int i = 0; i < found; ++i) r.comments.push_back(Field(data + at + kCommentIdSize + i * kSauceCommentLine, kSauceCommentLine));
    end = at;
  }
  // The end-of-file mark, often padded with NULs (or more marks) up to the
  // record: the first 26 of the run of 0 and 26 in front of it ends the
  // picture. NULs with no mark behind them stay picture.
  size_t run = end;
  while (run > 0 && (data[run - 1] == 0 || data[run - 1] == 26)) --run;
  for (size_t i = run; i < end; ++i)
    if (data[i] == 26) {
      end = i;
      break;
    }
  scan.pictureEnd = end;
  return scan;
}

std::vector<uint8_t> SauceTrailer(const SauceRecord& record, uint32_t pictureSize, uint8_t fileType, uint16_t lines) {
  // Character data, with 80 as the width in TInfo1.
  return SauceTrailerOf(record, pictureSize, 1, fileType, 80, lines);
}

std::vector<uint8_t> SauceTrailerOf(const SauceRecord& record, uint32_t pictureSize, uint8_t dataType,
                                    uint8_t fileType, uint16_t tinfo1, uint16_t lines) {
  std::vector<uint8_t> out;
  // The end-of-file mark is written even when there are no comments.
  out.push_back(26);
  // The count field is one byte, so at most 255 comments are written and the rest are left out.
  size_t comments = std::min<size_t>(record.comments.size(), kMaxComments);
  if (comments > 0) {
    PutField(out, "COMNT", kCommentIdSize, ' ');
    for (size_t i = 0; i < comments; ++i) PutField(out, record.comments[i], kSauceCommentLine, ' ');
  }
  PutField(out, "SAUCE00", 7, ' ');
  PutField(out, record.title, 35, ' ');
  PutField(out, record.author, 20, ' ');
  PutField(out, record.group, 20, ' ');
  PutField(out, record.date, 8, ' ');
  PutU32(out, pictureSize);
  out.push_back(dataType);
  out.push_back(fileType);
  PutU16(out, tinfo1);
  // The line count goes into TInfo2, replacing the record's own value; TInfo3 and TInfo4 are kept
  // from the record.
  PutU16(out, lines);
  PutU16(out, record.tinfo3);
  PutU16(out, record.tinfo4);
  // The count of lines actually written, so a reader's stated count matches the block.
  out.push_back(static_cast<uint8_t>(comments));
  out.push_back(record.flags);
  // NUL padding, which Field on reading stops at.
  PutField(out, record.fontName, 22, 0);
  return out;
}
