/*
 * Picks a picture format from a file's first bytes, its SAUCE record and its extension.
 * DetectPictureFormat asks three sources in turn (a header that names its format, then the record,
 * then the extension) and stops at the first one that answers. Otherwise it scans the window for
 * the first byte that a format claims, or for an @X colour code. It then turns ANSI or plain text
 * into UTF-8 ANSI when the bytes read as UTF-8. ByteClaims builds the byte-to-format table once
 * from the format list.
 */
#include "formats/format_detection.h"

#include <array>
#include <cstring>
#include <vector>

#include "formats/tundra_reader.h"
#include "formats/utf8_text.h"

namespace {

// Which format, if any, each byte value makes detection choose.
struct ByteClaims {
  // Null for a byte that no format claims. When two formats list the same byte, the later entry in
  // the list wins because it overwrites the earlier one.
  std::array<const PictureFormatEntry*, 256> by{};
  ByteClaims() {
    size_t count = 0;
    const PictureFormatEntry* formats = PictureFormats(&count);
    for (size_t i = 0; i < count; ++i)
      for (char c : formats[i].detectBytes) by[static_cast<uint8_t>(c)] = &formats[i];
  }
};

bool IsHex(uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// A header that names its format.
bool HeaderOf(const uint8_t* data, size_t size, PictureFormat* format) {
  // Each test checks the size first, so memcmp never reads past the bytes it was given.
  if (size >= 5 && std::memcmp(data, "XBIN\x1a", 5) == 0) {
    *format = PictureFormat::XBin;
  } else if (size >= kTundraHeaderSize && data[0] == 24 && std::memcmp(data + 1, "TUNDRA24", 8) == 0) {
    *format = PictureFormat::Tundra;
  } else if (size >= 4 && data[0] == 4 && data[1] == '1' && data[2] == '.' && data[3] >= '0' && data[3] <= '9') {
    *format = PictureFormat::IceDraw;
  } else {
    return false;
  }
  return true;
}

// A record that is not present never decides the format.
bool RecordOf(const SauceRecord& r, PictureFormat* format) {
  if (!r.present) return false;
  if (r.dataType == kSauceDataBinaryText) {
    *format = PictureFormat::Bin;
  } else if (r.dataType == kSauceDataXBin) {
    *format = PictureFormat::XBin;
  } else if (r.dataType == 1 && r.fileType == kSauceTypePcBoard) {
    *format = PictureFormat::PcBoard;
  } else if (r.dataType == 1 && r.fileType == kSauceTypeTundra) {
    *format = PictureFormat::Tundra;
  } else {
    return false;
  }
  return true;
}

// The formats with neither header nor claimed bytes are known by name alone.
bool ExtensionOf(std::string_view ext, PictureFormat* format) {
  // The first format whose fixed extension matches under SameLetters wins.
  for (PictureFormat f : {PictureFormat::Bin, PictureFormat::ArtWorx})
    if (SameLetters(ext, FormatEntry(f).fixedExt)) {
      *format = f;
      return true;
    }
  return false;
}

}  // namespace

DetectedFormat DetectPictureFormat(const uint8_t* data, size_t size, const SauceRecord& record, std::string_view ext) {
  // Built on the first call and shared by every later one.
  static const ByteClaims claims;
  // A claimed byte at offset 6000, for example, has no effect, because only the window is scanned.
  if (size > kDetectionWindow) size = kDetectionWindow;
  PictureFormat found = PictureFormat::Ascii;
  // The order of the short-circuit is the priority: a header beats the record, and the record
  // beats the extension.
  if (HeaderOf(data, size, &found) || RecordOf(record, &found) || ExtensionOf(ext, &found)) return found;
  found = PictureFormat::Ascii;
  for (size_t i = 0; i < size; ++i) {
    // The first claimed byte ends the scan, so an escape that comes before any @X code makes the
    // file ANSI.
    if (const PictureFormatEntry* e = claims.by[data[i]]) {
      found = e->format;
      break;
    }
    // The @X needs both hex digits inside the window: "@X1F" counts, "@XG0" does not.
    if (data[i] == '@' && size - i >= 4 && data[i + 1] == 'X' && IsHex(data[i + 2]) && IsHex(data[i + 3]))
      return PictureFormat::PcBoard;
  }
  // Only ANSI and plain text can become UTF-8 ANSI; a PCBoard or Avatar result stands.
  if ((found == PictureFormat::Ansi || found == PictureFormat::Ascii) && LooksLikeUtf8Text(data, size))
    return PictureFormat::Utf8Ansi;
  return found;
}

DetectedFormat DetectFileFormat(const uint8_t* data, size_t size) {
  return DetectPictureFormat(data, size, SauceRecord{}, {});
}

DetectedFormat DetectSourceFormat(ByteSource& in, const SauceRecord& record, std::string_view ext) {
  std::vector<uint8_t> head;
  head.reserve(kDetectionWindow);
  while (!in.EndOfInput && head.size() < kDetectionWindow) head.push_back(ReadByte(in));
  return DetectPictureFormat(head.data(), head.size(), record, ext);
}
