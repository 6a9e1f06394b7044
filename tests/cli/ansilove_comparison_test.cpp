// txq --render against ansilove, an independent ANSI-to-PNG renderer, on
// pictures made here (80 columns, no SAUCE record, no iCE colours): both must
// draw the same character grid, every cell the glyph of its code in the same
// two colours. The fonts are not the same drawing of code page 437, so each
// side's cell is checked against its own font, and the codes whose glyphs
// differ between the two fonts are listed below.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "formats/sauce_record.h"
#include "editor/core/picture_meta.h"
#include "cli/command_line_tools.h"
#include "formats/ansi_reader.h"
#include "formats/ansi_writer.h"
#include "formats/byte_sink.h"
#include "formats/byte_source.h"
#include "formats/picture_target.h"
#include "formats/picture_write.h"
#include "platform/vga_font.h"
#include "platform/terminal_renderer.h"
#include "tests/formats/ansi_test_support.h"
#include "tests/formats/png_test_support.h"
#include "tests/support/machine_fixture.h"

namespace {

// Codes whose 8x16 glyph in Debian's console font (default8x16, which txq
// builds in) differs from ansilove's "80x25" font. Most are design choices
// of the two fonts: the console font has the slashed zero and the
// full-width M, W, m, w of the VGA's own font where ansilove's are 7 pixels
// wide, and other shapes for some accented letters, currency signs, Greek
// letters and symbols. Every other code is drawn pixel for pixel alike.
const std::vector<int> kFontDifferences = {
    29,  45,  48,  64,  77,  84,  86,  87,  88,  89,  90,  96,  102, 109, 118, 119, 120, 124, 126, 128, 135, 143, 144,
    145, 155, 157, 158, 159, 166, 167, 171, 172, 227, 228, 230, 232, 233, 241, 244, 245, 246, 250, 252, 253, 254};

// Bytes an ANSI file cannot hold as characters for both renderers: tab,
// line feed, carriage return, end-of-file mark and escape.
bool Drawable(int code) { return code != 9 && code != 10 && code != 13 && code != 26 && code != 27; }

uint32_t PaletteRgb24(int colour) {
  Rgb c = VgaColour(colour);
  return static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b);
}

struct GridCell {
  uint8_t code = ' ';
  int fg = 7, bg = 0;
  bool blink = false;
};

// A picture and the ANSI file that draws it: full lines rely on the wrap
// after column 80, short lines end with CR LF and leave the rest blank.
struct TestPicture {
  std::vector<std::array<GridCell, 80>> lines;
  std::string ansi;
};

std::string Sgr(const GridCell& c) {
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  std::string s = "\x1b[0;";
  if (c.fg >= 8) s += "1;";
  if (c.blink) s += "5;";
  return s + "3" + std::to_string(kAnsi[c.fg & 7]) + ";4" + std::to_string(kAnsi[c.bg]) + "m";
}

TestPicture MakePicture(std::mt19937& rng, int lineCount) {
  std::vector<int> codes;
  for (int c = 1; c < 256; ++c)
    if (Drawable(c)) codes.push_back(c);
  TestPicture p;
  p.ansi = "\x1b[0m";
  GridCell pen;
  bool penKnown = false;
  for (int y = 0; y < lineCount; ++y) {
    std::array<GridCell, 80> line{};
    const bool last = y == lineCount - 1;
    const int length = (rng() % 3 == 0 && !last) ? 1 + static_cast<int>(rng() % 79) : 80;
    for (int x = 0; x < length; ++x) {
      GridCell c;
      c.code = static_cast<uint8_t>(codes[rng() % codes.size()]);
      if (x > 0 && rng() % 4 != 0) {  // runs of one colour, as drawings have
        c.fg = line[x - 1].fg;
        c.bg = line[x - 1].bg;
        c.blink = line[x - 1].blink;
      } else {
        c.fg = static_cast<int>(rng() % 16);
        c.bg = static_cast<int>(rng() % 8);
        c.blink = rng() % 8 == 0;
      }
      if (!penKnown || c.fg != pen.fg || c.bg != pen.bg || c.blink != pen.blink) p.ansi += Sgr(c);
      pen = c;
      penKnown = true;
      p.ansi += static_cast<char>(c.code);
      line[x] = c;
    }
    if (length < 80) p.ansi += "\r\n";
    p.lines.push_back(line);
  }
  return p;
}

// One side's rendering of a cell: which of its 128 pixels show the
// foreground, or nothing when the cell is not drawn in its two colours.
std::optional<std::array<bool, 128>> CellMask(const DecodedPng& img, int col, int line, const GridCell& c) {
  std::array<bool, 128> mask{};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      uint32_t px = img.At(col * 8 + x, line * 16 + y);
      if (px == PaletteRgb24(c.fg)) {
        mask[y * 8 + x] = true;
      } else if (px != PaletteRgb24(c.bg)) {
        return std::nullopt;
      }
    }
  return mask;
}

std::array<bool, 128> TxqGlyph(int code) {
  std::array<bool, 128> mask{};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) mask[y * 8 + x] = (VgaGlyph(static_cast<uint8_t>(code))[y] & (0x80 >> x)) != 0;
  return mask;
}

class AnsiloveComparisonTest : public MachineTest {
 protected:
  void SetUp() override {
    if (std::system("command -v ansilove >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "ansilove is not installed (scripts/install-deps.sh installs it)";
    MachineTest::SetUp();
    char pattern[] = "/tmp/txq-ansilove-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = std::string(pattern) + "/";
    const char* home = std::getenv("TXQ");
    savedHome_ = home ? std::optional<std::string>(home) : std::nullopt;
    setenv("TXQ", dir_.c_str(), 1);  // the defaults, not a settings file of this machine
  }
  void TearDown() override {
    if (dir_.empty()) return;
    if (savedHome_)
      setenv("TXQ", savedHome_->c_str(), 1);
    else
      unsetenv("TXQ");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Both renderings of an ANSI file.
  void Render(const std::string& ansi, DecodedPng* txq, DecodedPng* ansilove) {
    const std::string in = dir_ + "pic.ans";
    WriteTestFile(in, ansi);
    ToolOutput out;
    ASSERT_EQ(RunCommandLineTool({"--render", in, dir_ + "txq.png"}, &out), kToolOk) << out.err;
    const std::string cmd = "ansilove -q -o '" + dir_ + "ansilove.png' '" + in + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    *txq = DecodePngFile(dir_ + "txq.png");
    *ansilove = DecodePngFile(dir_ + "ansilove.png");
    ASSERT_TRUE(txq->ok);
    ASSERT_TRUE(ansilove->ok);
  }

  std::string dir_;
  std::optional<std::string> savedHome_;
};

TEST_F(AnsiloveComparisonTest, BothDrawTheSameCharacterGrid) {
  // ansilove's glyphs, learned from a chart of every drawable code.
  std::mt19937 rng(20261216);
  TestPicture chart;
  chart.ansi = "\x1b[0m";
  std::array<GridCell, 80> line{};
  int x = 0;
  for (int code = 1; code < 256; ++code) {
    if (!Drawable(code)) continue;
    line[x].code = static_cast<uint8_t>(code);
    chart.ansi += static_cast<char>(code);
    if (++x == 80) {
      chart.lines.push_back(line);
      line = {};
      x = 0;
    }
  }
  chart.lines.push_back(line);
  DecodedPng txq, ansilove;
  ASSERT_NO_FATAL_FAILURE(Render(chart.ansi, &txq, &ansilove));
  std::map<int, std::array<bool, 128>> ansiloveGlyph;
  std::vector<int> differing;
  for (size_t y = 0; y < chart.lines.size(); ++y)
    for (int col = 0; col < 80; ++col) {
      const GridCell& c = chart.lines[y][col];
      if (c.code == ' ' && (y + 1 < chart.lines.size() || col >= x)) continue;  // past the end of the chart
      auto mask = CellMask(ansilove, col, static_cast<int>(y), c);
      ASSERT_TRUE(mask) << "code " << int(c.code);
      ansiloveGlyph[c.code] = *mask;
      if (*mask != TxqGlyph(c.code)) differing.push_back(c.code);
    }
  EXPECT_EQ(differing, kFontDifferences) << "the fonts differ in other glyphs than those listed";

  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE("picture " + std::to_string(n));
    TestPicture p = MakePicture(rng, 5 + static_cast<int>(rng() % 40));
    ASSERT_NO_FATAL_FAILURE(Render(p.ansi, &txq, &ansilove));
    ASSERT_EQ(txq.width, 640);
    ASSERT_EQ(ansilove.width, 640);
    ASSERT_EQ(txq.height, static_cast<int>(p.lines.size()) * 16);
    ASSERT_EQ(ansilove.height, txq.height);
    int wrong = 0;
    for (size_t y = 0; y < p.lines.size() && wrong < 10; ++y)
      for (int col = 0; col < 80 && wrong < 10; ++col) {
        const GridCell& c = p.lines[y][col];
        auto ours = CellMask(txq, col, static_cast<int>(y), c);
        auto theirs = CellMask(ansilove, col, static_cast<int>(y), c);
        // A cell in one colour on itself shows no glyph at all.
        const bool glyphShows = c.fg != c.bg;
        bool ok = ours && theirs &&
                  (!glyphShows || (*ours == TxqGlyph(c.code) && *theirs == ansiloveGlyph[c.code]));
        if (!ok) ++wrong;
        EXPECT_TRUE(ok) << "line " << y + 1 << " column " << col + 1 << ": code " << int(c.code) << " colours "
                        << c.fg << " on " << c.bg << (ours ? "" : " (txq: other colours)")
                        << (theirs ? "" : " (ansilove: other colours)");
      }
  }
}

// The colours ansilove gives a cell: the set of them, each brought to the
// nearest of the 16.
std::vector<int> CellColours(const DecodedPng& img, int col, int line) {
  std::vector<int> colours;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      const uint32_t px = img.At(col * 8 + x, line * 16 + y);
      int best = 0;
      long bestDistance = -1;
      for (int c = 0; c < 16; ++c) {
        const uint32_t v = PaletteRgb24(c);
        const long dr = static_cast<long>(px >> 16 & 255) - static_cast<long>(v >> 16 & 255);
        const long dg = static_cast<long>(px >> 8 & 255) - static_cast<long>(v >> 8 & 255);
        const long db = static_cast<long>(px & 255) - static_cast<long>(v & 255);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
          best = c;
          bestDistance = d;
        }
      }
      if (std::find(colours.begin(), colours.end(), best) == colours.end()) colours.push_back(best);
    }
  std::sort(colours.begin(), colours.end());
  return colours;
}

// A file as txq saves it after reading it: read, then written as ANSI with
// the record (and iCE mode) the load keeps.
std::string ResavedByTxq(const std::string& bytes, bool forceCr) {
  PictureTarget t;
  StartTarget(t, 25, 7, 0);
  const SauceScan scan = ScanSauce(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  t.sauce = scan.record;
  ByteSource in = MemorySource(bytes.data(), scan.pictureEnd);
  ReadAnsi(in, t, ReadOptions{});
  SauceRecord record = t.sauce;
  if (t.iceFromStream) {
    if (!record.present) record = NewSauceRecord();
    record.flags |= kSauceFlagIceColours;
  }
  WriteOptions options;
  options.ClearScreen = t.clearScreen;
  options.ExtraLines = t.extraLines;
  options.BlankFore = t.blankFore;
  options.BlankBack = t.blankBack;
  options.FORCEASCIICR = forceCr;
  options.sauce = record.present ? &record : nullptr;
  const PictureArea area = ClampArea(t.cells.data(), t.lines, 1, 1, kScreenCols, 0,
                                     LastUsedCellLine(t.cells.data(), t.lines, t.blankBack));
  std::string out;
  ByteSink sink = StringSink(out);
  WriteAnsi(area, options, sink);
  return out;
}

std::string IceRecordAfter(std::string bytes, int lines) {
  SauceRecord r = NewSauceRecord();
  r.flags |= kSauceFlagIceColours;
  const std::vector<uint8_t> trailer =
      SauceTrailer(r, static_cast<uint32_t>(bytes.size()), kSauceTypeAnsi, static_cast<uint16_t>(lines));
  bytes.append(trailer.begin(), trailer.end());
  return bytes;
}

TEST_F(AnsiloveComparisonTest, WhatTxqSavesDrawsAsTheOriginalDoes) {
  const std::string full(80, '#');
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"24-bit colours", "\x1b[1;255;255;85t\x1b[0;170;0;0tHi there\x1b[0m\r\n\x1b[0;0;0;170t\x1b[1;85;255;85tok\x1b[0m\r\n"},
      {"Unix line ends", "one\ntwo\n\x1b[1;31mthree\x1b[0m\nfour\n"},
      {"iCE backgrounds on blanks",
       IceRecordAfter("\x1b[0;5;41m    \x1b[0;41m    \x1b[0;5;44m \x1b[0mx\r\n\x1b[0;5;47m" + std::string(40, ' ') +
                          "\x1b[0mx\r\nend\x1b[0;5;40m" + std::string(77, ' ') + "\x1b[0;5;46m" +
                          std::string(80, ' ') + "\x1b[0;5;43mlast  \x1b[0m\r\n",
                      5)},
      {"full 80-column lines", "\x1b[0;1;33;44m" + full + "\x1b[0;32m" + full + "\x1b[0mend\r\n"},
      {"lines ending in coloured blanks",
       "\x1b[0;44mab\x1b[0;41m" + std::string(78, ' ') + "\x1b[0;42mshort  \x1b[0m\r\n\x1b[0;45m" +
           std::string(80, ' ') + "\x1b[0m" + std::string(10, ' ') + "after\r\n\x1b[0;1;46m" +
           std::string(80, ' ') + "\x1b[0m\r\nend\r\n"},
      {"ESC[10;20f", "top\x1b[10;20fmid\x1b[12;1fbottom\r\n"},
  };
  for (const Case& c : cases)
    for (bool forceCr : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (forceCr ? " with FORCEASCIICR" : ""));
      DecodedPng original, resaved, unused;
      ASSERT_NO_FATAL_FAILURE(Render(c.bytes, &unused, &original));
      ASSERT_NO_FATAL_FAILURE(Render(ResavedByTxq(c.bytes, forceCr), &unused, &resaved));
      ASSERT_EQ(resaved.width, original.width);
      ASSERT_EQ(resaved.height, original.height);
      int wrong = 0;
      for (int y = 0; y < original.height / 16 && wrong < 10; ++y)
        for (int col = 0; col < original.width / 8 && wrong < 10; ++col) {
          const bool same = CellColours(original, col, y) == CellColours(resaved, col, y);
          if (!same) ++wrong;
          EXPECT_TRUE(same) << "line " << y + 1 << " column " << col + 1;
        }
    }
}

// Cells holding the escape character, as txq saves them (the escape and a
// throw-away blank, never parted by a line break): txq draws the escape
// where it was, ansilove drops it and draws the blank there, and in both
// every other cell stays in its column.
TEST_F(AnsiloveComparisonTest, EscapeCellsKeepEveryCellInItsColumn) {
  std::vector<int> codes;
  for (int c = 1; c < 256; ++c)
    if (Drawable(c) && std::find(kFontDifferences.begin(), kFontDifferences.end(), c) == kFontDifferences.end())
      codes.push_back(c);
  std::mt19937 rng(20261217);
  constexpr int kLines = 12;
  for (bool forceCr : {true, false}) {
    SCOPED_TRACE(forceCr ? "with FORCEASCIICR" : "without FORCEASCIICR");
    std::vector<GridCell> grid(kLines * kScreenCols);
    std::vector<Cell> cells(grid.size());
    for (size_t i = 0; i < grid.size(); ++i) {
      GridCell& c = grid[i];
      c.code = static_cast<uint8_t>(rng() % 5 == 0 ? 27 : codes[rng() % codes.size()]);
      c.bg = static_cast<int>(rng() % 8);
      do c.fg = static_cast<int>(rng() % 16);
      while (c.fg == c.bg);
      cells[i] = MakeCell(c.code, static_cast<uint8_t>(c.fg + 16 * c.bg));
    }
    WriteOptions options;
    options.MAXANSISTRINGLENGTH = 90;  // many line breaks, some next to an escape
    options.FORCEASCIICR = forceCr;
    std::string bytes;
    ByteSink sink = StringSink(bytes);
    WriteAnsi(ClampArea(cells.data(), kLines, 1, 1, kScreenCols, 0, kLines), options, sink);

    DecodedPng txq, ansilove;
    ASSERT_NO_FATAL_FAILURE(Render(bytes, &txq, &ansilove));
    ASSERT_EQ(txq.height, kLines * 16);
    ASSERT_EQ(ansilove.height, kLines * 16);
    int wrong = 0;
    for (int y = 0; y < kLines && wrong < 10; ++y)
      for (int col = 0; col < kScreenCols && wrong < 10; ++col) {
        const GridCell& c = grid[static_cast<size_t>(y * kScreenCols + col)];
        const auto ours = CellMask(txq, col, y, c);
        const auto theirs = CellMask(ansilove, col, y, c);
        const bool ok = ours && *ours == TxqGlyph(c.code) && theirs &&
                        *theirs == (c.code == 27 ? std::array<bool, 128>{} : TxqGlyph(c.code));
        if (!ok) ++wrong;
        EXPECT_TRUE(ok) << "line " << y + 1 << " column " << col + 1 << ": code " << int(c.code);
      }
  }
}

}  // namespace
