// The metadata record that most screen art published since the mid-1990s
// carries at its end: an end-of-file byte 26, an optional comment block
// ("COMNT" and 64-byte lines) and a 128-byte record starting "SAUCE00".
// Reading is tolerant: NULs in fields, a wrong file size, a missing byte 26
// and a wrong comment count are all accepted.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t kSauceSize = 128;
constexpr size_t kSauceCommentLine = 64;

// SAUCE file types for character data.
constexpr uint8_t kSauceTypeAscii = 0;
constexpr uint8_t kSauceTypeAnsi = 1;
constexpr uint8_t kSauceTypeAnsimation = 2;
constexpr uint8_t kSauceTypeAvatar = 5;

// SAUCE data types beyond character data (1).
constexpr uint8_t kSauceDataBinaryText = 5;  // file type: the width in characters / 2
constexpr uint8_t kSauceDataXBin = 6;

// Character file types of the formats txq reads beyond the three above.
constexpr uint8_t kSauceTypePcBoard = 4;
constexpr uint8_t kSauceTypeTundra = 8;

constexpr uint8_t kSauceFlagIceColours = 0x01;
// The letter spacing bits: 01 asks for 8-pixel cells, 10 for the VGA's 9-pixel ones.
constexpr uint8_t kSauceLetterSpacing = 0x06;
constexpr uint8_t kSauceNinePixels = 0x04;

struct SauceRecord {
  bool present = false;
  std::string title, author, group;  // code page 437, trailing blanks removed
  std::string date;                  // CCYYMMDD
  uint32_t fileSize = 0;
  uint8_t dataType = 1, fileType = 1;
  uint16_t tinfo1 = 80, tinfo2 = 0, tinfo3 = 0, tinfo4 = 0;
  uint8_t flags = 0;
  std::string fontName;  // TInfoS, zero padding removed
  std::vector<std::string> comments;

  bool IceColours() const { return (flags & kSauceFlagIceColours) != 0; }
  bool NinePixelCells() const { return (flags & kSauceLetterSpacing) == kSauceNinePixels; }
  bool operator==(const SauceRecord&) const = default;
};

struct SauceScan {
  SauceRecord record;
  // Where the picture ends: the file size when there is no record, else the
  // offset of the byte 26 (the first of a run of 26 and NUL bytes before the
  // comment block or record), or of the block / record when there is none.
  size_t pictureEnd = 0;
};

// Looks for a record at the end of the file's bytes.
SauceScan ScanSauce(const uint8_t* data, size_t size);

// The bytes to append after a picture of pictureSize bytes: byte 26, the
// comment block (when there are comments) and the record with the file size,
// data type 1, the given file type and line count, width 80 and the flags kept.
std::vector<uint8_t> SauceTrailer(const SauceRecord& record, uint32_t pictureSize, uint8_t fileType, uint16_t lines);
// The same with the data type and TInfo1 given: binary text keeps its width
// in the file type and no line count, an XBin neither.
std::vector<uint8_t> SauceTrailerOf(const SauceRecord& record, uint32_t pictureSize, uint8_t dataType,
                                    uint8_t fileType, uint16_t tinfo1, uint16_t lines);
