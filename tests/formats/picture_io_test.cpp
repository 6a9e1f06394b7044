// The readers and writers on their own: bytes in memory into a picture
// target, and a picture area into a string, with no page, screen or machine
// set up; and the format table that chooses between them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/editor_state.h"
#include "formats/sauce_record.h"
#include "formats/ansi_reader.h"
#include "formats/ascii_writer.h"
#include "formats/byte_sink.h"
#include "formats/byte_source.h"
#include "formats/format_detection.h"
#include "formats/picture_formats.h"
#include "formats/picture_target.h"
#include "tests/formats/picture_text_support.h"
#include "formats/picture_write.h"

namespace {

uint8_t AttrAt(const PictureTarget& t, int x, int line) {
  return CellAttr(t.cells[static_cast<size_t>(line - 1) * kScreenCols + (x - 1)]);
}

// A 48-line target in white on black.
PictureTarget Target() {
  PictureTarget t;
  StartTarget(t, 48, 7, 0);
  return t;
}

// Wraps the bytes in a memory source and calls the table entry's read pointer, so a test reaches a
// format only through its entry; options default to a value-initialised ReadOptions.
PictureRead ReadFileBytes(const PictureFormatEntry& format, std::string_view bytes, PictureTarget& t,
                      ReadOptions options = {}) {
  ByteSource in = MemorySource(bytes.data(), bytes.size());
  return format.read(in, t, options);
}

TEST(PictureTarget, TheAnsiReaderFillsItFromBytesInMemoryAndSaysWhatItFound) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string line1, line2;
    uint8_t attr1;  // of column 1, line 1
    uint8_t clearScreen, extraLines;
    bool ice, cursorPlaced, animated;
  };
  // Worked attributes: ESC[1;31m is bright 8 plus red 4 on black, 0x0C. ESC[44m and then ESC[2J
  // give blue 1 behind 7, 0x17. After ESC[?33h the blink bit counts as iCE, so 5;41 gives
  // 0x80|0x40|0x07 = 0xC7. clearScreen is expected to be 2 for a plain start, 1 after a leading
  // cursor home and 0 after a clear screen.
  const Case cases[] = {
      {"colours", Esc("~[1;31mHi~[0m there"), "Hi there", "", 0x0C, 2, 0, false, false, false},
      {"line ends after the picture", "one\r\ntwo\r\n\r\n", "one", "two", 0x07, 2, 2, false, false, false},
      {"clear screen in a colour", Esc("~[44m~[2Jx"), "x", "", 0x17, 0, 0, false, false, false},
      {"cursor home at the start", Esc("~[Hab"), "ab", "", 0x07, 1, 0, false, false, false},
      {"a placed cursor", Esc("abc~[2;3Hd"), "abc", "  d", 0x07, 2, 0, false, true, true},
      {"iCE colours switched on", Esc("~[?33h~[5;41mz"), "z", "", 0xC7, 2, 0, true, false, false},
      {"a tab", "a\tb", "a  b", "", 0x07, 2, 0, false, false, false},
  };
  for (const Case& c : cases) {
    PictureTarget t = Target();
    const PictureRead end = ReadFileBytes(FormatEntry(PictureFormat::Ansi), c.bytes, t);
    EXPECT_TRUE(end.complete) << c.name;
    EXPECT_EQ(LineText(t, 1), c.line1) << c.name;
    EXPECT_EQ(LineText(t, 2), c.line2) << c.name;
    EXPECT_EQ(AttrAt(t, 1, 1), c.attr1) << c.name;
    EXPECT_EQ(t.clearScreen, c.clearScreen) << c.name;
    EXPECT_EQ(t.extraLines, c.extraLines) << c.name;
    EXPECT_EQ(t.iceFromStream, c.ice) << c.name;
    EXPECT_EQ(t.cursorPlaced, c.cursorPlaced) << c.name;
    EXPECT_EQ(t.order.AnimatedFile, c.animated) << c.name;
    EXPECT_EQ(t.lines, 48) << c.name;
    EXPECT_FALSE(t.cut) << c.name;
  }
}

TEST(PictureTarget, GrowsForATallPictureWhileItMayAndIsCutWhereItMayNot) {
  const std::string tall = Esc("top~[60;1Hbottom");
  PictureTarget grows = Target();
  ReadFileBytes(FormatEntry(PictureFormat::Ansi), tall, grows);
  EXPECT_EQ(grows.lines, 60);
  EXPECT_EQ(grows.cells.size(), 60u * kScreenCols);
  EXPECT_EQ(LineText(grows, 60), "bottom");
  EXPECT_FALSE(grows.cut);

  PictureTarget kept = Target();
  kept.mayGrow = [](int) { return false; };
  ReadFileBytes(FormatEntry(PictureFormat::Ansi), tall, kept);
  EXPECT_EQ(kept.lines, 48);
  EXPECT_EQ(LineText(kept, 1), "top");
  EXPECT_TRUE(kept.growthRefused);
  EXPECT_TRUE(kept.cut);
}

TEST(PictureTarget, KeepsTheTuneOfTheFileAndMarksWhereItWas) {
  PictureTarget t = Target();
  ReadFileBytes(FormatEntry(PictureFormat::Ansi), Esc("tune~[MFT120CDE\x0e" "after"), t);
  EXPECT_TRUE(t.musicFound);
  ASSERT_EQ(t.music.texts.size(), 1u);
  EXPECT_EQ(t.music.texts[0], "MFT120CDE");
  EXPECT_EQ(LineText(t, 1), "tune\xAF\xAFMUSIC\xAE\xAE");
  EXPECT_EQ(LineText(t, 2), "after");
}

TEST(PictureTarget, EveryTextReaderStopsAtTheEndOfItsSourceAndCountsTheBytes) {
  // The record after the picture is not handed to the reader at all.
  const std::string picture = "Hello\r\nworld";
  SauceRecord record;
  record.present = true;
  record.title = "T";
  const std::vector<uint8_t> trailer = SauceTrailer(record, static_cast<uint32_t>(picture.size()), kSauceTypeAnsi, 2);
  const std::string file = picture + std::string(trailer.begin(), trailer.end());
  const SauceScan scan = ScanSauce(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  ASSERT_EQ(scan.pictureEnd, picture.size());

  size_t count = 0;
  const PictureFormatEntry* formats = PictureFormats(&count);
  for (size_t i = 0; i < count; ++i) {
    const PictureFormatEntry& format = formats[i];
    if (format.read == nullptr || format.binary) continue;  // cells and headers, not text
    PictureTarget t = Target();
    ByteSource in = MemorySource(file.data(), scan.pictureEnd);
    const PictureRead end = format.read(in, t, ReadOptions{});
    EXPECT_TRUE(end.complete) << format.name;
    EXPECT_EQ(in.BytesRead, picture.size()) << format.name;
    EXPECT_EQ(end.line, 2) << format.name;
    EXPECT_EQ(LineText(t, 1), "Hello") << format.name;
    EXPECT_EQ(LineText(t, 2), "world") << format.name;
  }
}

// Two lines of text, "Hi" in yellow on blue and "there" in the blank colours.
std::vector<Cell> TwoLines() {
  // All 48 lines start blank in 0x07; 0x1E is yellow 14 on blue 1, the attribute the round trip
  // below expects back in column 1.
  std::vector<Cell> cells(48 * kScreenCols, MakeCell(' ', 0x07));
  cells[0] = MakeCell('H', 0x1E);
  cells[1] = MakeCell('i', 0x1E);
  const std::string there = "there";
  for (size_t i = 0; i < there.size(); ++i)
    cells[kScreenCols + i] = MakeCell(static_cast<uint8_t>(there[i]), 0x07);
  return cells;
}

TEST(PictureWriters, WriteIntoAStringSink) {
  const std::vector<Cell> cells = TwoLines();
  const PictureArea area = ClampArea(cells.data(), 48, 1, 1, kScreenCols, 0, LastUsedCellLine(cells.data(), 48, 0));
  ASSERT_EQ(area.last, 2);
  struct Case {
    uint8_t clearScreen, extraLines;
    std::string expected;
  };
  // clearScreen 2 writes no prefix and 0 writes a form feed 0x0C, the same values the ANSI reader
  // reports; extraLines 2 adds two empty CRLFs after the last line.
  const Case cases[] = {
      {2, 0, "Hi\r\nthere"},
      {0, 0, "\x0cHi\r\nthere"},
      {2, 2, "Hi\r\nthere\r\n\r\n"},
  };
  for (const Case& c : cases) {
    WriteOptions options;
    options.ClearScreen = c.clearScreen;
    options.ExtraLines = c.extraLines;
    // The sink starts with "kept " to show that it appends. The return value and BytesWritten
    // count only the new bytes: 9 for "Hi\r\nthere".
    std::string bytes = "kept ";
    ByteSink out = StringSink(bytes);
    EXPECT_EQ(WriteAscii(area, options, out), c.expected.size());
    EXPECT_EQ(bytes, "kept " + c.expected);
    EXPECT_EQ(out.BytesWritten, c.expected.size());
  }
}

TEST(PictureWriters, EveryWriterAppendsTheRecordAndReadsBackToTheSameCells) {
  const std::vector<Cell> cells = TwoLines();
  const PictureArea area = ClampArea(cells.data(), 48, 1, 1, kScreenCols, 0, 2);
  SauceRecord record;
  record.present = true;
  record.title = "Two lines";
  size_t count = 0;
  const PictureFormatEntry* formats = PictureFormats(&count);
  for (size_t i = 0; i < count; ++i) {
    const PictureFormatEntry& format = formats[i];
    if (format.read == nullptr) continue;  // written only (the COM program): no record, nothing to read back
    if (format.write == nullptr) continue;
    WriteOptions options;
    // The record is handed over by pointer for the write; the scan below must find its title again
    // in the bytes.
    options.sauce = &record;
    options.utf8Record = true;  // UTF-8 ANSI writes none unless asked
    std::string bytes;
    ByteSink out = StringSink(bytes);
    format.write(area, options, out);

    const SauceScan scan = ScanSauce(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(scan.record.present) << format.name;
    EXPECT_EQ(scan.record.title, "Two lines") << format.name;
    EXPECT_EQ(scan.record.dataType, format.sauceDataType) << format.name;
    // The record's file size counts the picture bytes alone, up to where the trailer begins.
    EXPECT_EQ(scan.record.fileSize, scan.pictureEnd) << format.name;
    // Half the width is 80 / 2 = 40.
    if (format.format == PictureFormat::Bin) {
      // Binary text keeps half its width in the file type, and no line count.
      EXPECT_EQ(scan.record.fileType, 40) << format.name;
    } else {
      EXPECT_EQ(scan.record.fileType, format.sauceType) << format.name;
      EXPECT_EQ(scan.record.tinfo2, 2) << format.name;
    }

    PictureTarget t = Target();
    // The scanned record goes into the target before reading, and the source stops at pictureEnd,
    // so the trailer is never read as picture.
    t.sauce = scan.record;
    ByteSource in = MemorySource(bytes.data(), scan.pictureEnd);
    format.read(in, t, ReadOptions{});
    EXPECT_EQ(LineText(t, 1), "Hi") << format.name;
    EXPECT_EQ(LineText(t, 2), "there") << format.name;
    // Plain text keeps no colours.
    if (format.format != PictureFormat::Ascii) {
      EXPECT_EQ(AttrAt(t, 1, 1), 0x1E) << format.name;
    }
  }
}

TEST(PictureFormatTable, NamesAndExtensionsFindTheirFormat) {
  // Names and extensions both match regardless of case. An extension is looked up among those
  // configured in settings, so ASC finds nothing once the ASCII extension is NFO, while COM is
  // found with nothing configured for it. Empty text finds no format either way.
  EditorState settings;
  settings.ANSIEXT = "ANS";
  settings.AVATAREXT = "AVT";
  settings.ASCIIEXT = "NFO";
  struct Case {
    const char* text;
    bool byName;  // else by extension
    const PictureFormatEntry* expected;
  };
  const Case cases[] = {
      {"ansi", true, &FormatEntry(PictureFormat::Ansi)},
      {"AVATAR", true, &FormatEntry(PictureFormat::Avatar)},
      {"Ascii", true, &FormatEntry(PictureFormat::Ascii)},
      {"com", true, &FormatEntry(PictureFormat::Com)},
      {"png", true, nullptr},
      {"", true, nullptr},
      {"ans", false, &FormatEntry(PictureFormat::Ansi)},
      {"Avt", false, &FormatEntry(PictureFormat::Avatar)},
      {"nfo", false, &FormatEntry(PictureFormat::Ascii)},
      {"ASC", false, nullptr},  // not the configured extension
      {"COM", false, &FormatEntry(PictureFormat::Com)},
      {"", false, nullptr},
  };
  for (const Case& c : cases) {
    const PictureFormatEntry* found = c.byName ? FormatNamed(c.text) : FormatWithExtension(c.text, settings);
    EXPECT_EQ(found, c.expected) << (c.byName ? "name " : "extension ") << c.text;
  }
  // A configurable format takes its extension from settings; the COM program's extension is fixed.
  EXPECT_EQ(FormatExtension(FormatEntry(PictureFormat::Ascii), settings), "NFO");
  EXPECT_EQ(FormatExtension(FormatEntry(PictureFormat::Com), settings), "COM");
}

TEST(PictureFormatTable, DetectionChoosesTheFormatWhoseByteComesFirst) {
  size_t count = 0;
  const PictureFormatEntry* formats = PictureFormats(&count);
  for (size_t i = 0; i < count; ++i)
    for (char b : formats[i].detectBytes) {
      // Each detection byte is placed after plain text and ahead of an escape and a 0x16 byte; the
      // expected result is that byte's own format, so the earliest special byte decides.
      const std::string bytes = std::string("plain text ") + b + "\x1b\x16";
      EXPECT_EQ(DetectFileFormat(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), formats[i].format)
          << formats[i].name << " byte " << static_cast<int>(static_cast<uint8_t>(b));
    }
  const std::string plain = "no special byte at all";
  // With no detection byte present, detection falls back to ASCII.
  EXPECT_EQ(DetectFileFormat(reinterpret_cast<const uint8_t*>(plain.data()), plain.size()), PictureFormat::Ascii);
  // The load modes 0..2 are the first three rows.
  ASSERT_GE(count, 3u);
  EXPECT_EQ(formats[0].format, PictureFormat::Ansi);
  EXPECT_EQ(formats[1].format, PictureFormat::Avatar);
  EXPECT_EQ(formats[2].format, PictureFormat::Ascii);
}

TEST(PictureFormatTable, DetectionReadsTheWindowFromAByteSource) {
  // The escape sits one byte past the detection window. Detection must read exactly
  // kDetectionWindow bytes, see only 'a', and answer ASCII, leaving the escape unread and the
  // source not at its end.
  const std::string bytes = std::string(kDetectionWindow, 'a') + "\x1b";
  ByteSource in = MemorySource(bytes.data(), bytes.size());
  EXPECT_EQ(DetectSourceFormat(in), PictureFormat::Ascii);
  EXPECT_EQ(in.BytesRead, kDetectionWindow);
  EXPECT_FALSE(in.EndOfInput);
}

}  // namespace
