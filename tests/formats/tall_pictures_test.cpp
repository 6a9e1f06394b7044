// Pictures taller than a page allocated by hand: every reader grows its
// target to the whole picture up to kMaxPictureLines lines and cuts only
// what lies beyond; every writer writes every line, and the file reads back
// with the same lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/ansi_reader.h"
#include "formats/ansi_writer.h"
#include "formats/ascii_reader.h"
#include "formats/ascii_writer.h"
#include "formats/avatar_reader.h"
#include "formats/avatar_writer.h"
#include "formats/byte_sink.h"
#include "formats/byte_source.h"
#include "formats/picture_target.h"
#include "formats/picture_write.h"
#include "tests/formats/picture_text_support.h"

namespace {

struct Format {
  const char* name;
  PictureRead (*read)(ByteSource&, PictureTarget&, const ReadOptions&);
  size_t (*write)(const PictureArea&, const WriteOptions&, ByteSink&);
  bool colours;  // the format keeps the cells' colours
};

const Format kFormats[] = {
    {"ANSI", ReadAnsi, WriteAnsi, true},
    {"Avatar", ReadAvatar, WriteAvatar, true},
    {"ASCII", ReadAscii, WriteAscii, false},
};

// A target of `lines` lines, each with its number and a coloured run.
PictureTarget NumberedPicture(int lines) {
  PictureTarget t;
  StartTarget(t, lines, 7, 0);
  for (int y = 1; y <= lines; ++y) {
    const std::string text = "line " + std::to_string(y);
    for (size_t i = 0; i < text.size(); ++i)
      t.cells[static_cast<size_t>(y - 1) * kScreenCols + i] =
          MakeCell(static_cast<uint8_t>(text[i]), static_cast<uint8_t>(1 + y % 15 + 16 * (y % 7)));
  }
  return t;
}

std::string Written(const Format& f, const PictureTarget& t, uint8_t clearScreen) {
  WriteOptions options;
  options.ClearScreen = clearScreen;
  options.ExtraLines = 1;
  const PictureArea area =
      ClampArea(t.cells.data(), t.lines, 1, 1, kScreenCols, 0, LastUsedCellLine(t.cells.data(), t.lines, 0));
  std::string bytes;
  ByteSink sink = StringSink(bytes);
  f.write(area, options, sink);
  return bytes;
}

// Read into a target of 48 lines that may always grow, as the editor's
// pages do with memory to spare.
PictureTarget ReadTallBack(const Format& f, const std::string& bytes) {
  PictureTarget t;
  StartTarget(t, 48, 7, 0);
  ByteSource in = MemorySource(bytes.data(), bytes.size());
  f.read(in, t, ReadOptions{});
  return t;
}

TEST(TallPictures, FourHundredLinesGoThroughEveryFormatWhole) {
  const PictureTarget original = NumberedPicture(400);
  for (const Format& f : kFormats)
    for (uint8_t clearScreen : {0, 1, 2}) {
      SCOPED_TRACE(std::string(f.name) + " clear-screen mode " + std::to_string(clearScreen));
      const std::string first = Written(f, original, clearScreen);
      const PictureTarget back = ReadTallBack(f, first);
      EXPECT_FALSE(back.cut);
      ASSERT_EQ(back.lines, 400);
      for (int y = 1; y <= 400; ++y) {
        ASSERT_EQ(LineText(back, y), "line " + std::to_string(y)) << "line " << y;
        if (f.colours) {
          ASSERT_EQ(back.cells[static_cast<size_t>(y - 1) * kScreenCols],
                    original.cells[static_cast<size_t>(y - 1) * kScreenCols])
              << "line " << y;
        }
      }
      EXPECT_EQ(Written(f, back, clearScreen), first) << "a second save differs";
    }
}

TEST(TallPictures, LinesBeyondTheTallestPictureAreCut) {
  const int lines = kMaxPictureLines + 50;
  std::string text;
  for (int y = 1; y <= lines; ++y) text += "n" + std::to_string(y) + "\r\n";
  for (const Format& f : kFormats) {
    SCOPED_TRACE(f.name);
    const PictureTarget t = ReadTallBack(f, text);
    EXPECT_TRUE(t.cut);
    ASSERT_EQ(t.lines, kMaxPictureLines);
    EXPECT_EQ(LineText(t, 1), "n1");
    EXPECT_EQ(LineText(t, kMaxPictureLines), "n" + std::to_string(kMaxPictureLines));
    // What was kept is written whole and reads back as it is, uncut.
    const PictureTarget back = ReadTallBack(f, Written(f, t, 2));
    EXPECT_FALSE(back.cut);
    ASSERT_EQ(back.lines, kMaxPictureLines);
    EXPECT_EQ(LineText(back, kMaxPictureLines), "n" + std::to_string(kMaxPictureLines));
  }
}

TEST(TallPictures, AnsiCursorMovesReachTallLines) {
  struct Case {
    const char* bytes;
    int x, line;  // where the character Y lands
  };
  const Case cases[] = {
      {"~[400;1HY", 1, 400},
      {"~[1000;5fY", 5, 1000},
      {"~[300;1H~[s~[1;1H~[uY", 1, 300},  // a saved line past 255 is kept whole
      {"~[600BY", 1, 601},
      {"~[700;1H~[256AY", 1, 444},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const PictureTarget t = ReadTallBack(kFormats[0], Esc(c.bytes));
    EXPECT_FALSE(t.cut);
    ASSERT_GE(t.lines, c.line);
    EXPECT_EQ(CellChar(t.cells[static_cast<size_t>(c.line - 1) * kScreenCols + static_cast<size_t>(c.x - 1)]), 'Y');
  }
}

}  // namespace
