/*
 * Holds the single table of picture formats and the lookups over it: by enum, by --from / --to
 * name and by extension. Names and extensions are compared by SameLetters, whatever their case.
 * Lookups scan the table in order and return the first match, so a row's place decides which
 * format wins when two share an extension. UnstorableCells uses the same rows to count the cells
 * that a save in a format would not give back.
 */
#include "formats/picture_formats.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "formats/ansi_reader.h"
#include "formats/animation_writer.h"
#include "formats/ansi_writer.h"
#include "formats/ascii_reader.h"
#include "formats/ascii_writer.h"
#include "formats/com_writer.h"
#include "formats/avatar_codes.h"
#include "formats/avatar_reader.h"
#include "formats/avatar_writer.h"
#include "formats/artworx_reader.h"
#include "formats/bin_reader.h"
#include "formats/bin_writer.h"
#include "formats/icedraw_reader.h"
#include "formats/pcboard_reader.h"
#include "formats/pcboard_writer.h"
#include "formats/tundra_reader.h"
#include "formats/utf8_ansi.h"
#include "formats/xbin_reader.h"
#include "formats/xbin_writer.h"

namespace {

using namespace std::string_view_literals;

// The fields follow declaration order: format, name, title, load and save wording, extension
// setting, fixed extension, detect bytes, SAUCE type, music, reader, writer and animated writer.
// Rows that stop there take sauceDataType 1 and binary false.
const PictureFormatEntry kFormats[] = {
    {PictureFormat::Ansi, "ansi", "ANSI", "Ansiformat", "ansiformat", &EditorState::ANSIEXT, nullptr, "\x1b"sv,
     kSauceTypeAnsi, true, ReadAnsi, WriteAnsi, WriteAnsiAnimation},
    {PictureFormat::Avatar, "avatar", "Avatar", "avatarformat", "avatarformat", &EditorState::AVATAREXT, nullptr,
     "\x16\x19"sv, kSauceTypeAvatar, false, ReadAvatar, WriteAvatar, WriteAvatarAnimation},
    {PictureFormat::Ascii, "ascii", "ASCII", "asciiformat", "asciiformat", &EditorState::ASCIIEXT, nullptr, ""sv,
     kSauceTypeAscii, false, ReadAscii, WriteAscii, nullptr},
    // Written only: the program cannot be loaded back, and has no record.
    {PictureFormat::Com, "com", "COM", "executable format", "executable format", nullptr, "COM", ""sv, kSauceTypeAnsi,
     false, nullptr, WriteCom, nullptr},
    // The formats of other editors and viewers, with fixed extensions. A BIN
    // record keeps the width in its file type; detection finds these by
    // their headers, records and extensions (format_detection.cpp).
    {PictureFormat::XBin, "xbin", "XBin", "XBin format", "XBin format", nullptr, "XB", ""sv, 0, false, ReadXBin,
     WriteXBin, nullptr, kSauceDataXBin, true},
    {PictureFormat::Bin, "bin", "BIN", "BIN format", "BIN format", nullptr, "BIN", ""sv, 0, false, ReadBin, WriteBin,
     nullptr, kSauceDataBinaryText, true},
    {PictureFormat::PcBoard, "pcboard", "PCBoard", "PCBoard format", "PCBoard format", nullptr, "PCB", ""sv,
     kSauceTypePcBoard, false, ReadPcBoard, WritePcBoard, nullptr},
    {PictureFormat::Tundra, "tundra", "Tundra Draw", "Tundra Draw format", "Tundra Draw format", nullptr, "TND", ""sv,
     kSauceTypeTundra, false, ReadTundra, nullptr, nullptr, 1, true},
    {PictureFormat::IceDraw, "icedraw", "iCE Draw", "iCE Draw format", "iCE Draw format", nullptr, "IDF", ""sv,
     kSauceTypeAnsi, false, ReadIceDraw, nullptr, nullptr, 1, true},
    {PictureFormat::ArtWorx, "artworx", "ArtWorx", "ArtWorx format", "ArtWorx format", nullptr, "ADF", ""sv,
     kSauceTypeAnsi, false, ReadArtWorx, nullptr, nullptr, 1, true},
    {PictureFormat::Utf8Ansi, "utf8", "UTF-8 ANSI", "UTF-8 ansiformat", "UTF-8 ansiformat", nullptr, "UTF8ANS", ""sv,
     kSauceTypeAnsi, true, ReadUtf8Ansi, WriteUtf8Ansi, nullptr},
};

}  // namespace

const PictureFormatEntry* PictureFormats(size_t* count) {
  *count = sizeof kFormats / sizeof kFormats[0];
  return kFormats;
}

const PictureFormatEntry& FormatEntry(PictureFormat format) {
  for (const PictureFormatEntry& e : kFormats)
    if (e.format == format) return e;
  // An enum value without a row gets the ANSI row.
  return kFormats[0];
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

const PictureFormatEntry* FormatNamed(std::string_view name) {
  for (const PictureFormatEntry& e : kFormats)
    if (SameLetters(name, e.name)) return &e;
  return nullptr;
}

std::string FormatExtension(const PictureFormatEntry& entry, const EditorState& settings) {
  // extSetting is a pointer to a member of EditorState, read from the settings passed in.
  return entry.extSetting != nullptr ? settings.*entry.extSetting : std::string(entry.fixedExt);
}

const PictureFormatEntry* FormatWithExtension(std::string_view ext, const EditorState& settings) {
  // An empty extension matches nothing, including a row whose setting is empty.
  if (ext.empty()) return nullptr;
  for (const PictureFormatEntry& e : kFormats)
    if (SameLetters(ext, FormatExtension(e, settings))) return &e;
  return nullptr;
}

namespace {

// Form feeds the ASCII reader takes as a clear screen where the writer puts
// them: those among the file's first bytes other than the clear-screen code
// that starts it.
int EarlyFormFeeds(const PictureArea& area, const WriteOptions& options) {
  // Writes the area with the ASCII writer into a string to see where its form feeds land among the
  // bytes.
  std::string bytes;
  ByteSink sink = StringSink(bytes);
  WriteAscii(area, options, sink);
  int count = 0;
  const size_t first = options.ClearScreen == 0 ? 1 : 0;
  for (size_t i = first; i < std::min(bytes.size(), kEarlyClearBytes); ++i) count += bytes[i] == 12;
  return count;
}

}  // namespace

int UnstorableCells(const PictureFormatEntry& entry, const PictureArea& area, const WriteOptions& options,
                    bool process12) {
  const bool ansi = entry.format == PictureFormat::Ansi || entry.format == PictureFormat::Utf8Ansi,
             ascii = entry.format == PictureFormat::Ascii;
  // PCBoard loses only tab, line feed and carriage return; the end-of-file mark 26 and form feeds
  // are not counted for it.
  if (entry.format == PictureFormat::PcBoard) {
    int count = 0;
    for (int y = area.y1; y <= area.last; ++y)
      for (int x = area.x1; x <= area.x2; ++x) {
        const uint8_t ch = CellChar(AreaCell(area, x, y));
        count += ch == 9 || ch == 10 || ch == 13;
      }
    return count;
  }
  // Every other format returns 0 here, binary or not.
  if (!ansi && !ascii) return 0;
  int count = 0, formFeeds = 0;
  for (int y = area.y1; y <= area.last; ++y)
    for (int x = area.x1; x <= area.x2; ++x) {
      const uint8_t ch = CellChar(AreaCell(area, x, y));
      if (ch == 9 || ch == 10 || ch == 13 || ch == 26) ++count;
      // Form feeds are tallied for both ANSI and ASCII but added only for ASCII, so for ANSI they
      // never count.
      formFeeds += ch == 12;
    }
  // With process12 every form feed is lost; otherwise only those EarlyFormFeeds finds count, which
  // costs a full ASCII write of the area.
  if (ascii && formFeeds > 0) count += process12 ? formFeeds : EarlyFormFeeds(area, options);
  return count;
}
