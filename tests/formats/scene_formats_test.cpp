// The formats of other editors and viewers. One picture (the 16 colours on
// dark and bright backgrounds, blocks, shades and lines, in iCE colours) is
// written by hand in each format's bytes, read, and compared with the same
// picture read from ANSI; each writer's file reads back to the same cells,
// record and iCE mode, and a second save gives the same bytes; a palette
// and font come back unchanged; bad files give a message and no stray read;
// detection tells the formats apart, UTF-8 from code page 437 both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/byte_source.h"
#include "formats/format_detection.h"
#include "formats/picture_formats.h"
#include "formats/picture_target.h"
#include "formats/picture_write.h"
#include "formats/sauce_record.h"
#include "formats/utf8_text.h"
#include "formats/xbin_reader.h"
#include "platform/cp437.h"
#include "platform/vga_palette.h"
#include "tests/formats/picture_text_support.h"

namespace {

// The number of picture lines every format below writes; lines after it must stay blank.
constexpr int kLines = 2;
// Sixteen character codes that PictureCell cycles through with x % 16 or (x + y) % 16.
constexpr uint8_t kArt[16] = {0xDB, 0xB2, 0xB1, 0xB0, 0xDC, 0xDF, 0xDD, 0xDE,
                              0xC4, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9, 0xCD, 0xBA};

// The picture: 80 cells on each of two lines. Line 1 runs through every
// foreground on every background; line 2 has runs of one cell, of one
// character and of one attribute, then more colours.
Cell PictureCell(int x, int y) {  // 0-based
  // Cells 0 to 19 of the second line are one character and one attribute. The compressed XBin and
  // iCE Draw streams each write them as a single run of 20.
  if (y == 1 && x < 20) return MakeCell(0xDB, 0x9E);
  // One character with changing attributes: the background uses x % 8, so bit 7 is never set here.
  // For x = 20 this gives 4 | 4 << 4 = 0x44.
  if (y == 1 && x < 40) return MakeCell(0xB1, static_cast<uint8_t>(x % 16 | (x % 8) << 4));
  // One attribute with changing characters, for XBin's run of one attribute.
  if (y == 1 && x < 60) return MakeCell(kArt[x % 16], 0x4F);
  // The first line and the last 20 cells of the second. The background (x / 5 + y) % 16 reaches 8
  // to 15, setting bit 7, so the picture needs iCE mode. For x = 79, y = 0 this gives 15 | 15 << 4
  // = 0xFF.
  return MakeCell(kArt[(x + y) % 16], static_cast<uint8_t>((x + 5 * y) % 16 | ((x / 5 + y) % 16) << 4));
}

// Row by row, so cell index = y * 80 + x, and index 80 is the first cell of the second line.
std::vector<Cell> ScenePictureCells() {
  std::vector<Cell> cells;
  for (int y = 0; y < kLines; ++y)
    for (int x = 0; x < kScreenCols; ++x) cells.push_back(PictureCell(x, y));
  return cells;
}

std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }
// Little-endian, as the XBin and iCE Draw headers take it; Be32 is big-endian, for Tundra
// positions.
std::string Le16(int v) { return Byte(v & 0xFF) + Byte(v >> 8); }
std::string Be32(uint32_t v) { return Byte(v >> 24) + Byte((v >> 16) & 0xFF) + Byte((v >> 8) & 0xFF) + Byte(v & 0xFF); }
// Character then attribute, the cell order of BIN, XBin and ArtWorx.
std::string Pair(Cell c) { return Byte(CellChar(c)) + Byte(CellAttr(c)); }

// A record for size 0 and kLines lines with the title the round-trip test looks for.
std::string Sauce(uint8_t dataType, uint8_t fileType, uint16_t tinfo1, bool ice) {
  SauceRecord r;
  r.present = true;
  r.title = "Scene test";
  r.flags = ice ? kSauceFlagIceColours : 0;
  const std::vector<uint8_t> t = SauceTrailerOf(r, 0, dataType, fileType, tinfo1, kLines);
  return std::string(t.begin(), t.end());
}

// The 16 VGA colours as 48 bytes, with each 8-bit channel shifted down to the 0 to 63 range.
std::string VgaPalette6() {
  std::string p;
  for (int i = 0; i < 16; ++i) {
    const Rgb c = VgaColour(i);
    p += Byte(c.r >> 2) + Byte(c.g >> 2) + Byte(c.b >> 2);
  }
  return p;
}

// The picture as each format writes it, by hand.
std::string AnsiBytes(bool utf8) {
  // Attribute colour bits run blue, green, red, while SGR colours run red, green, blue, so
  // attribute colour 1 becomes SGR 34 or 44.
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // No record is appended; the stream's own mode is what ReadAs must turn into iCE.
  std::string s = "\x1b[?33h";
  for (Cell c : ScenePictureCells()) {
    const uint8_t a = CellAttr(c);
    // Each cell resets everything, then adds 1 for bit 3 and 5 for bit 7. For example, 0x4F
    // becomes "\x1b[0;1;37;41m".
    s += "\x1b[0;" + std::string(a & 8 ? "1;" : "") + (a & 0x80 ? "5;" : "") + "3" + std::to_string(kAnsi[a & 7]) +
         ";4" + std::to_string(kAnsi[(a >> 4) & 7]) + "m";
    s += utf8 ? Cp437ToUtf8(CellChar(c)) : Byte(CellChar(c));
  }
  return s + "\x1b[0m";
}

std::string XBinBytes(bool compressed) {
  // The two flag bytes differ only in 0x04, which selects the run-length stream below.
  std::string s = "XBIN\x1a" + Le16(80) + Le16(kLines) + Byte(16) + Byte(compressed ? 0x0C : 0x08);
  const std::vector<Cell> cells = ScenePictureCells();
  if (!compressed) {
    for (Cell c : cells) s += Pair(c);
    return s;
  }
  // A count byte with its top two bits clear holds count - 1, so one literal holds at most 64
  // cells. That is why the first line is split 64 + 16.
  auto literal = [&](int from, int count) {
    s += Byte(count - 1);
    for (int i = from; i < from + count; ++i) s += Pair(cells[static_cast<size_t>(i)]);
  };
  literal(0, 64);
  literal(64, 16);
  // Top bits 0xC0: twenty copies of one character-attribute pair, cells 80 to 99.
  s += Byte(0xC0 | 19) + Pair(cells[80]);  // 20 alike
  // Top bits 0x40: one character for cells 100 to 119, followed by their 20 attributes.
  s += Byte(0x40 | 19) + Byte(0xB1);       // 20 of one character
  for (int i = 100; i < 120; ++i) s += Byte(CellAttr(cells[static_cast<size_t>(i)]));
  // Top bits 0x80: one attribute for cells 120 to 139, followed by their 20 characters. A final
  // literal ends the 160 cells.
  s += Byte(0x80 | 19) + Byte(0x4F);  // 20 of one attribute
  for (int i = 120; i < 140; ++i) s += Byte(CellChar(cells[static_cast<size_t>(i)]));
  literal(140, 20);
  return s;
}

// Bare cell pairs; only the record's binary-text data type and iCE flag describe them.
std::string BinBytes() {
  std::string s;
  for (Cell c : ScenePictureCells()) s += Pair(c);
  return s + Sauce(kSauceDataBinaryText, 40, 0, true);
}

// "@X" and two upper-case hex digits of the attribute before each character. code holds "@XFF" and
// its terminator.
std::string PcBoardBytes() {
  std::string s;
  char code[8];
  for (Cell c : ScenePictureCells()) {
    std::snprintf(code, sizeof code, "@X%02X", CellAttr(c));
    s += code + Byte(CellChar(c));
  }
  return s + Sauce(1, kSauceTypePcBoard, 80, true);
}

std::string TundraBytes() {
  auto rgb = [](int colour) {
    const Rgb c = VgaColour(colour);
    return Byte(0) + Byte(c.r) + Byte(c.g) + Byte(c.b);
  };
  // After the header, command 6 carries a character and two colours. Each colour is a zero byte
  // and the exact 8-bit VGA channels, so no colour should count as approximated.
  std::string s = "\x18TUNDRA24";
  for (Cell c : ScenePictureCells()) s += "\x06" + Byte(CellChar(c)) + rgb(CellAttr(c) & 15) + rgb(CellAttr(c) >> 4);
  return s;
}

std::string IceDrawBytes() {
  // Header: a length byte and "1.4", then the corners 0,0 and 79, kLines - 1 as little-endian
  // words.
  std::string s = Byte(4) + "1.4" + Le16(0) + Le16(0) + Le16(79) + Le16(kLines - 1);
  const std::vector<Cell> cells = ScenePictureCells();
  for (int i = 0; i < 80; ++i) s += Pair(cells[static_cast<size_t>(i)]);
  // Bytes 1 and 0, a word count of 20 and one pair stand for cells 80 to 99. Cells 100 to 159
  // follow as plain pairs.
  s += Byte(1) + Byte(0) + Le16(20) + Pair(cells[80]);  // a run of 20
  for (int i = 100; i < 160; ++i) s += Pair(cells[static_cast<size_t>(i)]);
  // A 4096-byte font that is not the VGA font, which is why this case expects fontIgnored, then
  // the 6-bit palette.
  return s + std::string(4096, '\x18') + VgaPalette6();
}

// A 64-entry EGA palette of 192 bytes. VGA colour i goes to entry entries[i], so colour 6 lands at
// byte 60 and colours 8 to 15 at entries 56 to 63. Then come a font of its own and the cells.
std::string ArtWorxBytes() {
  std::string ega(192, '\0');
  const int entries[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  const std::string vga = VgaPalette6();
  for (int i = 0; i < 16; ++i) ega.replace(static_cast<size_t>(entries[i]) * 3, 3, vga.substr(static_cast<size_t>(i) * 3, 3));
  std::string s = Byte(1) + ega + std::string(4096, '\x18');
  for (Cell c : ScenePictureCells()) s += Pair(c);
  return s;
}

// A file's bytes read as the editor reads them: the record apart, the rest
// through the format's reader, into a target in the blank colours 7 on 0.
struct Read {
  PictureTarget t;
  // True if either the stream switched iCE on or the record carries the iCE flag.
  bool ice = false;  // the page's iCE mode after the load
};

// The whole buffer is scanned for a record, but the reader sees only the bytes before pictureEnd.
// That way no format reader meets trailer bytes.
Read ReadAs(PictureFormat format, std::string_view bytes) {
  Read r;
  StartTarget(r.t, 25, 7, 0);
  const SauceScan scan = ScanSauce(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  r.t.sauce = scan.record;
  ByteSource in = MemorySource(bytes.data(), scan.pictureEnd);
  FormatEntry(format).read(in, r.t, ReadOptions{});
  r.ice = r.t.iceFromStream || (r.t.sauce.present && r.t.sauce.IceColours());
  return r;
}

// Expects the target to hold at least lines full rows.
std::vector<Cell> FirstLines(const PictureTarget& t, int lines) {
  return std::vector<Cell>(t.cells.begin(), t.cells.begin() + lines * kScreenCols);
}

TEST(SceneFormats, EachFormatReadsThePictureAsANSIDoes) {
  // The reference is first checked against the hand-built cells. A later mismatch then points at
  // the other format, not at ANSI.
  const Read ansi = ReadAs(PictureFormat::Ansi, AnsiBytes(false));
  ASSERT_EQ(FirstLines(ansi.t, kLines), ScenePictureCells());
  ASSERT_TRUE(ansi.ice);
  struct Case {
    const char* name;
    PictureFormat format;
    std::string bytes;
    bool fontNotice;  // a font of its own that is not the VGA font
  };
  const Case cases[] = {
      {"XBin", PictureFormat::XBin, XBinBytes(false), false},
      {"XBin compressed", PictureFormat::XBin, XBinBytes(true), false},
      {"BIN", PictureFormat::Bin, BinBytes(), false},
      {"PCBoard", PictureFormat::PcBoard, PcBoardBytes(), false},
      {"Tundra Draw", PictureFormat::Tundra, TundraBytes(), false},
      {"iCE Draw", PictureFormat::IceDraw, IceDrawBytes(), true},
      {"ArtWorx", PictureFormat::ArtWorx, ArtWorxBytes(), true},
      {"UTF-8 ANSI", PictureFormat::Utf8Ansi, AnsiBytes(true), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read r = ReadAs(c.format, c.bytes);
    // One line more than the picture checks that nothing was drawn below it.
    EXPECT_EQ(FirstLines(r.t, kLines + 1), FirstLines(ansi.t, kLines + 1));
    EXPECT_TRUE(r.ice);
    EXPECT_EQ(r.t.problem, "");
    EXPECT_FALSE(r.t.coloursApproximated);  // the VGA palette and exact colours
    EXPECT_EQ(r.t.fontIgnored, c.fontNotice);
    EXPECT_EQ(r.t.unmappedChars, 0);
    EXPECT_FALSE(r.t.cut);
  }
}

// Writes the target's first lines with the format's writer.
std::string SaveScene(PictureFormat format, const Read& r, bool utf8Record = false) {
  // Only the lines in use are written, from column 1 to 80.
  const int last = LastUsedCellLine(r.t.cells.data(), r.t.lines, 0);
  const PictureArea area = ClampArea(r.t.cells.data(), r.t.lines, 1, 1, kScreenCols, 0, last);
  SauceRecord record = r.t.sauce;
  // iCE set by the stream alone is moved into the record, so that a writer that stores it in a
  // record keeps it. A record is created if none was read.
  if (r.t.iceFromStream) {
    if (!record.present) record.present = true;
    record.flags |= kSauceFlagIceColours;
  }
  WriteOptions options;
  options.sauce = &record;
  options.look = &r.t.look;
  options.declaredColumns = r.t.declaredColumns;
  options.utf8Record = utf8Record;
  std::string bytes;
  ByteSink out = StringSink(bytes);
  FormatEntry(format).write(area, options, out);
  return bytes;
}

TEST(SceneFormats, WrittenFilesReadBackAndSaveAgainToTheSameBytes) {
  // Read from BIN, the target carries the record's title and iCE flag into every writer.
  const Read original = ReadAs(PictureFormat::Bin, BinBytes());  // with a record: title and iCE
  struct Case {
    PictureFormat format;
    bool utf8Record;
    bool keepsTitle;
  };
  const Case cases[] = {
      {PictureFormat::XBin, false, true},
      {PictureFormat::Bin, false, true},
      {PictureFormat::PcBoard, false, true},
      {PictureFormat::Utf8Ansi, false, false},  // no record: iCE in the stream
      {PictureFormat::Utf8Ansi, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FormatEntry(c.format).name) + (c.utf8Record ? " with its record" : ""));
    const std::string first = SaveScene(c.format, original, c.utf8Record);
    const Read back = ReadAs(c.format, first);
    EXPECT_EQ(FirstLines(back.t, kLines + 1), FirstLines(original.t, kLines + 1));
    EXPECT_TRUE(back.ice);
    // UTF-8 ANSI without its record keeps iCE in the stream and comes back with no record at all.
    EXPECT_EQ(back.t.sauce.present, c.keepsTitle);
    if (c.keepsTitle) {
      EXPECT_EQ(back.t.sauce.title, "Scene test");
    }
    EXPECT_EQ(back.t.problem, "");
    // Saving what was read back must repeat the first file byte for byte.
    EXPECT_EQ(SaveScene(c.format, back, c.utf8Record), first);
  }
}

TEST(SceneFormats, AnXBinPaletteAndFontComeBackUnchanged) {
  // The VGA colours in reverse order and a font of stripes.
  std::string palette;
  const std::string vga = VgaPalette6();
  for (int i = 15; i >= 0; --i) palette += vga.substr(static_cast<size_t>(i) * 3, 3);
  const std::string font(256 * 16, '\x55');
  // Flags 0x03 | 0x08 make the reader take the 48-byte palette and the font that follow the
  // header.
  std::string file = "XBIN\x1a" + Le16(80) + Le16(kLines) + Byte(16) + Byte(0x03 | 0x08) + palette + font;
  for (Cell c : ScenePictureCells()) file += Pair(c);

  const Read r = ReadAs(PictureFormat::XBin, file);
  // A palette other than VGA means the colours are approximated, and a font of its own is set
  // aside.
  EXPECT_TRUE(r.t.coloursApproximated);
  EXPECT_TRUE(r.t.fontIgnored);
  // Attribute 0x1E shows entry 14 on entry 1: VGA colour 1 on colour 14.
  const Cell first = r.t.cells[0];
  const uint8_t fileAttr = CellAttr(PictureCell(0, 0));
  // Entry i holds VGA colour 15 - i, so each nibble is mirrored. PictureCell(0, 0) has attribute
  // 0x00, which becomes 0xFF.
  EXPECT_EQ(CellAttr(first), static_cast<uint8_t>((15 - (fileAttr & 15)) | (15 - (fileAttr >> 4)) << 4));

  const std::string saved = SaveScene(PictureFormat::XBin, r);
  // The writer stores the palette and font kept in the target's look, right after the header.
  EXPECT_EQ(saved.substr(kXBinHeaderSize, 48), palette);
  EXPECT_EQ(saved.substr(kXBinHeaderSize + 48, font.size()), font);
  const Read back = ReadAs(PictureFormat::XBin, saved);
  EXPECT_EQ(FirstLines(back.t, kLines), FirstLines(r.t, kLines));
  EXPECT_EQ(back.t.look, r.t.look);
  EXPECT_EQ(SaveScene(PictureFormat::XBin, back), saved);
}

TEST(SceneFormats, AnXBinWithoutIceColoursKeepsItsBlinkBits) {
  // Flags 0, so no iCE. Attributes 0x82 and 0xF1 have bit 7 set, and the reader must keep it as
  // read.
  const std::string file = "XBIN\x1a" + Le16(3) + Le16(1) + Byte(16) + Byte(0) + "A\x82" "B\xF1" "C\x07";
  const Read r = ReadAs(PictureFormat::XBin, file);
  EXPECT_FALSE(r.ice);
  EXPECT_EQ(CellAttr(r.t.cells[0]), 0x82);
  EXPECT_EQ(CellAttr(r.t.cells[1]), 0xF1);
  const std::string saved = SaveScene(PictureFormat::XBin, r);
  EXPECT_EQ(saved.substr(kXBinHeaderSize), "A\x82" "B\xF1" "C\x07");
}

TEST(SceneFormats, BadFilesGiveAMessageAndStayWithinTheTarget) {
  const std::string xbinHead = "XBIN\x1a";
  auto xbin = [&](int w, int h, int flags, const std::string& rest) {
    return xbinHead + Le16(w) + Le16(h) + Byte(16) + Byte(flags) + rest;
  };
  // Expected to load its first kMaxPictureLines lines with cut set and no message.
  std::string tall;  // one column, 12000 lines: more than a page can have
  for (int i = 0; i < 12000; ++i) tall += "A\x07";
  struct Case {
    const char* name;
    PictureFormat format;
    std::string bytes;
    const char* problem;  // a part of the message; null: none expected
    bool cut;
  };
  const Case cases[] = {
      {"XBin header cut short", PictureFormat::XBin, xbinHead + Le16(80), "header is cut short", false},
      {"XBin of 0 x 0 cells", PictureFormat::XBin, xbin(0, 0, 0, ""), "holds no picture (0 x 0 cells)", false},
      {"XBin palette cut short", PictureFormat::XBin, xbin(80, 1, 1, "abc"), "palette is cut short", false},
      {"XBin palette above 63", PictureFormat::XBin, xbin(1, 1, 1, std::string(48, '\x40') + "A\x07"), "above 63",
       false},
      {"XBin font of height 0", PictureFormat::XBin, xbinHead + Le16(1) + Le16(1) + Byte(0) + Byte(2) + "A\x07",
       "pixels high", false},
      {"XBin run past the last cell", PictureFormat::XBin, xbin(4, 1, 4, "\xFF" "A\x07"), "went past its last cell",
       false},
      {"XBin run cut short", PictureFormat::XBin, xbin(4, 1, 4, "\x03" "A\x07" "B"), "ends early", false},
      {"XBin far larger than its bytes", PictureFormat::XBin, xbin(65535, 65535, 4, "\xFF" "A\x07"), "ends early",
       false},
      {"XBin taller than a page", PictureFormat::XBin, xbin(1, 12000, 0, tall), nullptr, true},
      {"BIN ending in half a cell", PictureFormat::Bin, "A\x07" "B", "middle of a cell", false},
      {"iCE Draw without font and palette", PictureFormat::IceDraw,
       Byte(4) + "1.4" + Le16(0) + Le16(0) + Le16(79) + Le16(0) + "A\x07", "font and palette are missing", false},
      {"iCE Draw run cut short", PictureFormat::IceDraw,
       Byte(4) + "1.4" + Le16(0) + Le16(0) + Le16(79) + Le16(0) + "\x01\x00\x05", "cut short", false},
      {"iCE Draw of no width", PictureFormat::IceDraw, Byte(4) + "1.4" + Le16(9) + Le16(0) + Le16(2) + Le16(0),
       "no width", false},
      {"ArtWorx cut in its font", PictureFormat::ArtWorx, Byte(1) + std::string(300, '\0'), "cut short", false},
      {"Tundra Draw cut in a command", PictureFormat::Tundra, "\x18TUNDRA24A\x02" "B\x00", "inside a command", false},
      {"Tundra Draw far below", PictureFormat::Tundra, "\x18TUNDRA24\x01" + Be32(4000000000u) + Be32(5) + "Q",
       nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An exact copy on the heap: a read past its end is caught by the sanitizers.
    const std::vector<char> bytes(c.bytes.begin(), c.bytes.end());
    const Read r = ReadAs(c.format, std::string_view(bytes.data(), bytes.size()));
    if (c.problem != nullptr)
      EXPECT_NE(r.t.problem.find(c.problem), std::string::npos) << r.t.problem;
    else
      EXPECT_EQ(r.t.problem, "");
    EXPECT_EQ(r.t.cut, c.cut);
    EXPECT_LE(r.t.lines, kMaxPictureLines);
    // Whatever happened, the target keeps one full 80-cell row per line.
    EXPECT_EQ(r.t.cells.size(), static_cast<size_t>(r.t.lines) * kScreenCols);
  }
}

// By default: no record and no extension.
PictureFormat Detect(std::string_view bytes, const SauceRecord& record = {}, std::string_view ext = {}) {
  return DetectPictureFormat(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), record, ext);
}

TEST(SceneFormats, DetectionGoesByHeaderRecordExtensionAndContent) {
  SauceRecord binary;
  binary.present = true;
  binary.dataType = kSauceDataBinaryText;
  binary.fileType = 40;
  SauceRecord pcboard;
  pcboard.present = true;
  pcboard.fileType = kSauceTypePcBoard;
  // As BIN pairs these bytes hold an escape and ^V, which content alone could take for ANSI or
  // Avatar. A record or extension has to decide.
  const std::string cells = "\x1b\x1b\xDB\x16";  // an escape and ^V as attributes
  struct Case {
    const char* name;
    std::string bytes;
    SauceRecord record;
    const char* ext;
    PictureFormat expected;
  };
  const Case cases[] = {
      {"XBin header", XBinBytes(false), {}, "bin", PictureFormat::XBin},
      {"Tundra Draw header", TundraBytes(), {}, "", PictureFormat::Tundra},
      {"iCE Draw header", IceDrawBytes(), {}, "", PictureFormat::IceDraw},
      {"binary text record over the escape", cells, binary, "ans", PictureFormat::Bin},
      {"PCBoard record", "plain", pcboard, "", PictureFormat::PcBoard},
      {"BIN extension over the escape", cells, {}, "Bin", PictureFormat::Bin},
      {"ADF extension", Byte(1) + cells, {}, "adf", PictureFormat::ArtWorx},
      {"an @X code", "Menu @X1Fchoice", {}, "", PictureFormat::PcBoard},
      {"an escape before the @X code", "\x1b[0m@X1F", {}, "", PictureFormat::Ansi},
      {"@X without a colour", "mail me @Xenia", {}, "", PictureFormat::Ascii},
      {"UTF-8 ANSI", AnsiBytes(true), {}, "ans", PictureFormat::Utf8Ansi},
      {"UTF-8 text", "caf\xC3\xA9 \xE2\x96\x88\xE2\x96\x88", {}, "", PictureFormat::Utf8Ansi},
      {"code page 437 ANSI", AnsiBytes(false), {}, "ans", PictureFormat::Ansi},
      {"code page 437 text that is valid UTF-8 by chance", "\xC3\x80\xC4\xB0 text", {}, "", PictureFormat::Ascii},
      {"Avatar with UTF-8 stays Avatar", "\x16\x01\x0f\xE2\x96\x88", {}, "", PictureFormat::Avatar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Detect(c.bytes, c.record, c.ext), c.expected);
  }
}

// The project's own pictures: the seeds of the reader fuzz targets and the
// pictures the documentation shows. None is taken for UTF-8; written as
// UTF-8, each ANSI or text one with characters beyond ASCII is.
TEST(SceneFormats, UTF8DetectionOnTheProjectsPicturesBothWays) {
  // The source tree's root, given when the test is built.
  const std::filesystem::path root = TXQ_SOURCE_DIR;
  std::vector<std::filesystem::path> files = {root / "docs/fonts.ans", root / "data/TxqIntro.bin"};
  for (const char* dir : {"ansi_reader_fuzz", "ascii_reader_fuzz", "avatar_reader_fuzz", "pcboard_reader_fuzz"})
    for (const auto& e : std::filesystem::directory_iterator(root / "tests/fuzz/seeds" / dir)) files.push_back(e.path());
  int utf8Checked = 0;
  for (const std::filesystem::path& path : files) {
    SCOPED_TRACE(path.string());
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Each seed starts with three bytes of fuzz settings, which are not picture.
    if (path.string().find("/seeds/") != std::string::npos) bytes.erase(0, 3);  // the fuzz settings
    const SauceScan scan = ScanSauce(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const std::string picture = bytes.substr(0, scan.pictureEnd);
    const std::string ext = path.extension().string();
    // The extension is passed without its dot.
    const PictureFormat found = Detect(picture, scan.record, ext.empty() ? ext : ext.substr(1));
    EXPECT_NE(found, PictureFormat::Utf8Ansi);
    const bool high =
        std::any_of(picture.begin(), picture.end(), [](char ch) { return static_cast<uint8_t>(ch) >= 0x80; });
    // Only pictures read as ANSI or ASCII with bytes of 0x80 or above are re-encoded. Pure ASCII
    // would be the same in both encodings.
    if ((found == PictureFormat::Ansi || found == PictureFormat::Ascii) && high) {
      EXPECT_EQ(Detect(Utf8OfCp437(picture)), PictureFormat::Utf8Ansi);
      ++utf8Checked;
    }
  }
  // Ensures the second direction was checked at least once.
  EXPECT_GT(utf8Checked, 0);
}

TEST(SceneFormats, UTF8CharactersCodePage437LacksAreCounted) {
  // A rounded corner and a quadrant have look-alikes, a smiling face has
  // none; the glyphs of line feed and escape would be controls.
  const Read r = ReadAs(PictureFormat::Utf8Ansi, "\xE2\x95\xAD\xE2\x96\x98\xF0\x9F\x99\x82\xE2\x97\x99\xE2\x86\x90x");
  // Six code points give six cells, and the smiling face becomes '?'.
  EXPECT_EQ(LineText(r.t, 1), "\xDA\xDF?\x08<x");
  // Every character but 'x' is counted, including those given a look-alike.
  EXPECT_EQ(r.t.unmappedChars, 5);
  // The five are reported together in one notice.
  EXPECT_EQ(ReadNotices(r.t).size(), 1u);
}

}  // namespace
