// Classes of pictures found in today's archives, each read, saved in every
// format, read back and saved again: the cells come back (characters only in
// ASCII), the record with them, and the second save gives the same bytes as
// the first. The readers start in another colour for the comparison, so a
// file that leaves its first colour to the reader shows it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "formats/sauce_record.h"
#include "editor/core/picture_meta.h"
#include "formats/byte_sink.h"
#include "formats/ascii_reader.h"
#include "formats/ascii_writer.h"
#include "formats/byte_source.h"
#include "formats/picture_formats.h"
#include "formats/picture_target.h"
#include "tests/formats/picture_text_support.h"
#include "formats/picture_write.h"

namespace {

// A record with iCE colours, appended to the picture bytes.
std::string WithIceRecord(std::string bytes, int lines) {
  SauceRecord r = NewSauceRecord();
  r.title = "ICE";
  r.flags |= kSauceFlagIceColours;
  const std::vector<uint8_t> trailer = SauceTrailer(r, static_cast<uint32_t>(bytes.size()), kSauceTypeAnsi,
                                                    static_cast<uint16_t>(lines));
  bytes.append(trailer.begin(), trailer.end());
  return bytes;
}

struct ClassLoaded {
  PictureTarget t;
  SauceRecord record;  // the record a save appends
};

// Reads a file's bytes as the editor does: the record first, then the
// picture bytes before it.
ClassLoaded ReadClassPicture(const PictureFormatEntry& format, std::string_view bytes, uint8_t fore, uint8_t back) {
  ClassLoaded l;
  StartTarget(l.t, 25, fore, back);
  const SauceScan scan = ScanSauce(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  l.t.sauce = scan.record;
  ByteSource in = MemorySource(bytes.data(), scan.pictureEnd);
  format.read(in, l.t, ReadOptions{});
  l.record = l.t.sauce;
  if (l.t.iceFromStream) {
    if (!l.record.present) l.record = NewSauceRecord();
    l.record.flags |= kSauceFlagIceColours;
  }
  return l;
}

std::string SaveClass(const PictureFormatEntry& format, const ClassLoaded& l, bool forceCr) {
  WriteOptions options;
  options.ClearScreen = l.t.clearScreen;
  options.ExtraLines = l.t.extraLines;
  options.BlankFore = l.t.blankFore;
  options.BlankBack = l.t.blankBack;
  options.FORCEASCIICR = forceCr;
  options.sauce = l.record.present ? &l.record : nullptr;
  options.music = l.t.musicFound ? &l.t.music : nullptr;
  const Cell* cells = l.t.cells.data();
  const PictureArea area =
      ClampArea(cells, l.t.lines, 1, 1, kScreenCols, 0, LastUsedCellLine(cells, l.t.lines, l.t.blankBack));
  std::string out;
  ByteSink sink = StringSink(out);
  format.write(area, options, sink);
  return out;
}

std::string PictureBytes(const std::string& file) {
  const SauceScan scan = ScanSauce(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  return file.substr(0, scan.pictureEnd);
}

Cell At(const PictureTarget& t, int x, int y) {
  return t.cells[static_cast<size_t>(y - 1) * kScreenCols + static_cast<size_t>(x - 1)];
}

struct Fixture {
  const char* name;
  PictureFormat from;
  std::string bytes;
};

std::vector<Fixture> Fixtures() {
  std::string full(80, '#');
  std::string rule(80, '=');
  return {
      {"24-bit colours", PictureFormat::Ansi,
       Esc("~[1;255;255;85t~[0;170;0;0tHi~[0m there~[38;2;0;0;170;48;5;2mX~[0m\r\n~[48;2;255;255;255m  ~[0m")},
      {"Unix line ends", PictureFormat::Ansi, Esc("one\ntwo\n~[1;31mthree~[0m\n")},
      {"Unix line ends in ASCII", PictureFormat::Ascii, "one\ntwo\n\nfour\n"},
      {"iCE backgrounds on blanks", PictureFormat::Ansi,
       WithIceRecord(Esc("~[0;5;41m   ~[0;41m   ~[0;5m  ~[0mx\r\n~[5;44m   ~[0m"), 2)},
      {"iCE switched on in the stream", PictureFormat::Ansi, Esc("~[?33h~[0;5;47m  ~[0;47m  ~[0mz")},
      {"full 80-column lines", PictureFormat::Ansi, full + rule + "end"},
      {"full 80-column lines in ASCII", PictureFormat::Ascii, full + "\r\n" + rule + "\r\n\r\nend\r\n"},
      {"full lines without line ends in ASCII", PictureFormat::Ascii, full + rule + "\r\nend"},
      {"ESC[10;20f", PictureFormat::Ansi, Esc("top~[10;20fmid~[12;1fbottom")},
      {"coloured blanks to the end of the line", PictureFormat::Ansi,
       Esc("~[0;44mab~[K~[0m\r\n~[0;1;33;42mc~[K~[0m\r\nplain")},
      {"music and cursor positioning", PictureFormat::Ansi,
       Esc("~[2;1Hxx~[MFT120CDE\x0e~[2;1Hzzzzzzzzzzzzz\r\nlast")},
      {"Avatar in iCE colours", PictureFormat::Avatar,
       WithIceRecord(std::string("\x16\x01\x47\x16\x02  \x16\x01\x47  \x16\x01\x07" "a"), 1)},
      {"Avatar leaving its first colour to the reader", PictureFormat::Avatar, "plain\r\n\x16\x01\x1e" "x"},
  };
}

TEST(PictureClasses, SaveInEveryFormatReadBackAndSaveAgain) {
  const PictureFormat outputs[] = {PictureFormat::Ansi, PictureFormat::Avatar, PictureFormat::Ascii};
  for (const Fixture& f : Fixtures()) {
    const ClassLoaded original = ReadClassPicture(FormatEntry(f.from), f.bytes, 7, 0);
    const int lastUsed = LastUsedCellLine(original.t.cells.data(), original.t.lines, original.t.blankBack);
    const bool ice = original.record.present && original.record.IceColours();
    for (PictureFormat to : outputs) {
      for (bool forceCr : {true, false}) {
        const PictureFormatEntry& out = FormatEntry(to);
        SCOPED_TRACE(std::string(f.name) + " saved as " + out.name + (forceCr ? " with" : " without") +
                     " FORCEASCIICR");
        const std::string first = SaveClass(out, original, forceCr);

        // Compared in a reader that starts in another colour.
        const ClassLoaded back = ReadClassPicture(out, first, 15, 0);
        int mismatches = 0;
        for (int y = 1; y <= lastUsed && mismatches < 3; ++y)
          for (int x = 1; x <= kScreenCols && mismatches < 3; ++x) {
            const Cell want = At(original.t, x, y), got = At(back.t, x, y);
            bool same = false;
            if (to == PictureFormat::Ascii) {
              same = CellChar(want) == CellChar(got);
            } else {
              const int mask = ice ? 0xF0 : 0x70;
              // A blank shows its background only.
              same = want == got ||
                     (CellChar(want) == ' ' && CellChar(got) == ' ' && (CellAttr(want) & mask) == (CellAttr(got) & mask));
            }
            if (!same) {
              ADD_FAILURE() << "cell " << x << "," << y << ": " << std::hex << CellChar(want) << "/" << +CellAttr(want)
                            << " came back as " << CellChar(got) << "/" << +CellAttr(got);
              ++mismatches;
            }
          }
        EXPECT_EQ(back.record.present, original.record.present);
        if (original.record.present && to != PictureFormat::Ascii) {
          EXPECT_EQ(back.record.title, original.record.title);
          EXPECT_EQ(back.record.IceColours(), original.record.IceColours());
        }

        // ClassLoaded again as the editor would and saved again: the same bytes.
        // (An ASCII file has no lines of coloured blanks: its record may
        // count fewer lines the second time, the picture stays.)
        const ClassLoaded again = ReadClassPicture(out, first, 7, 0);
        const std::string second = SaveClass(out, again, forceCr);
        if (to == PictureFormat::Ascii)
          EXPECT_EQ(PictureBytes(second), PictureBytes(first));
        else
          EXPECT_EQ(second, first);
      }
    }
  }
}

TEST(PictureClasses, CellsAFormatCannotStoreAreCounted) {
  std::vector<Cell> cells(2 * kScreenCols, MakeCell(' ', 0x07));
  const uint8_t art[] = {27, 9, 10, 13, 12, 26, 'a'};
  for (size_t i = 0; i < sizeof art; ++i) cells[kScreenCols + i] = MakeCell(art[i], 0x07);
  const PictureArea area = ClampArea(cells.data(), 2, 1, 1, kScreenCols, 0, 2);
  // The form feed is the file's seventh byte: a clear screen to the ASCII reader.
  // Escape is a character in ASCII, and in ANSI it goes with a blank the reader drops.
  EXPECT_EQ(UnstorableCells(FormatEntry(PictureFormat::Ansi), area, WriteOptions{}, false), 4);
  EXPECT_EQ(UnstorableCells(FormatEntry(PictureFormat::Ascii), area, WriteOptions{}, false), 5);
  EXPECT_EQ(UnstorableCells(FormatEntry(PictureFormat::Avatar), area, WriteOptions{}, false), 0);  // repeats store them all
}

TEST(PictureClasses, FormFeedsAndEndMarksCountWhereTheReaderTakesThemAsControls) {
  struct Case {
    const char* name;
    int col;
    uint8_t ch;
    uint8_t clearScreen;
    bool process12;
    int ansi, ascii;
  };
  const Case cases[] = {
      {"form feed first", 1, 12, 2, false, 0, 1},
      {"form feed in the ninth byte", 9, 12, 2, false, 0, 1},
      {"form feed in the tenth byte", 10, 12, 2, false, 0, 0},
      {"form feed later", 40, 12, 2, false, 0, 0},
      {"form feed later with Process12", 40, 12, 2, true, 0, 1},
      {"form feed behind the clear-screen code", 8, 12, 0, false, 0, 1},
      {"form feed in the tenth byte behind it", 9, 12, 0, false, 0, 0},
      {"end-of-file mark", 40, 26, 2, false, 1, 1},
      {"end-of-file mark first", 1, 26, 2, false, 1, 1},
      {"escape", 40, 27, 2, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Cell> cells(kScreenCols, MakeCell(' ', 0x07));
    for (int x = 1; x < c.col; ++x) cells[static_cast<size_t>(x - 1)] = MakeCell('x', 0x07);
    cells[static_cast<size_t>(c.col - 1)] = MakeCell(c.ch, 0x07);
    const PictureArea area = ClampArea(cells.data(), 1, 1, 1, kScreenCols, 0, 1);
    WriteOptions options;
    options.ClearScreen = c.clearScreen;
    EXPECT_EQ(UnstorableCells(FormatEntry(PictureFormat::Ansi), area, options, c.process12), c.ansi);
    EXPECT_EQ(UnstorableCells(FormatEntry(PictureFormat::Ascii), area, options, c.process12), c.ascii);
    EXPECT_EQ(UnstorableCells(FormatEntry(PictureFormat::Avatar), area, options, c.process12), 0);
    // What the count says of a form feed: the ASCII file read back has the
    // cell or it has not.
    if (c.ch != 12) continue;
    std::string bytes;
    ByteSink sink = StringSink(bytes);
    WriteAscii(area, options, sink);
    PictureTarget t;
    StartTarget(t, 48, 7, 0);
    ByteSource in = MemorySource(bytes.data(), bytes.size());
    ReadOptions read;
    read.Process12 = c.process12;
    ReadAscii(in, t, read);
    EXPECT_EQ(CellChar(t.cells[static_cast<size_t>(c.col - 1)]) != c.ch, c.ascii == 1) << "read back";
  }
}

}  // namespace
