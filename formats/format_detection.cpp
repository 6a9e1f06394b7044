#include "formats/format_detection.h"

#include <array>
#include <vector>

namespace {

// Which format, if any, each byte value makes detection choose.
struct ByteClaims {
  std::array<const PictureFormatEntry*, 256> by{};
  ByteClaims() {
    size_t count = 0;
    const PictureFormatEntry* formats = PictureFormats(&count);
    for (size_t i = 0; i < count; ++i)
      for (char c : formats[i].detectBytes) by[static_cast<uint8_t>(c)] = &formats[i];
  }
};

}  // namespace

DetectedFormat DetectFileFormat(const uint8_t* data, size_t size) {
  static const ByteClaims claims;
  if (size > kDetectionWindow) size = kDetectionWindow;
  for (size_t i = 0; i < size; ++i)
    if (const PictureFormatEntry* e = claims.by[data[i]]) return e->format;
  return PictureFormat::Ascii;
}

DetectedFormat DetectSourceFormat(ByteSource& in) {
  std::vector<uint8_t> head;
  head.reserve(kDetectionWindow);
  while (!in.EndOfInput && head.size() < kDetectionWindow) head.push_back(ReadByte(in));
  return DetectFileFormat(head.data(), head.size());
}
