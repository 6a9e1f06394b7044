// The font file: its layout, the round trip, the files it refuses (leaving
// the font as it was) and the fonts that ship with the editor.
#include "formats/font_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string Record(int code, int width, int height, int baseline, std::string cells) {
  return std::string{static_cast<char>(code), static_cast<char>(width), static_cast<char>(height),
                     static_cast<char>(baseline)} +
         cells;
}

// width x height cells, each its character and attribute.
std::string GlyphCells(int width, int height, char ch = 'x', char attr = 0x0E) {
  std::string s;
  for (int i = 0; i < width * height; ++i) s += std::string{ch, attr};
  return s;
}

const std::string kHeader = std::string("TXQF") + '\x02' + '\x03';

// A font with something in it, to see that a refused file leaves it alone.
FontState SomeFont() {
  FontState f;
  f.FontName = "OLD";
  f.HorizontalMargin = 4;
  f.VerticalMargin = 0;
  SetGlyph(f, 'Z', 2, 1, 0, {MakeCell('a', 0x1F), MakeCell('b', 0x2E)});
  f.FontChanged = true;
  return f;
}

// An empty font is six bytes: the four magic bytes, then the horizontal and the vertical margin,
// with no glyph count and no glyph records after them.
TEST(FontFile, AnEmptyFontIsTheMagicAndTheMargins) {
  FontState f;
  f.HorizontalMargin = 2;
  f.VerticalMargin = 7;
  EXPECT_EQ(FontFileBytes(f), std::string("TXQF\x02\x07", 6));
}

TEST(FontFile, OneGlyphIsItsSizesAndItsCellsCharacterFirst) {
  FontState f;
  std::vector<Cell> cells;
  for (int i = 0; i < 6; ++i) cells.push_back(MakeCell(static_cast<uint8_t>('a' + i), static_cast<uint8_t>(0x10 + i)));
  ASSERT_TRUE(SetGlyph(f, 0x41, 3, 2, 1, cells));
  const std::string bytes = FontFileBytes(f);
  // 22 bytes are the 6 header bytes, the 4 size bytes of the record, and 3 x 2 cells at two bytes
  // each.
  ASSERT_EQ(bytes.size(), 22u);
  EXPECT_EQ(bytes.substr(0, 10), std::string("TXQF\x01\x01\x41\x03\x02\x01", 10));
  EXPECT_EQ(bytes.substr(10), std::string("a\x10" "b\x11" "c\x12" "d\x13" "e\x14" "f\x15", 12));
}

TEST(FontFile, GlyphsAreWrittenInAscendingCodeOrderAndReadBackTheSame) {
  FontState f;
  f.HorizontalMargin = 0;
  f.VerticalMargin = 9;
  ASSERT_TRUE(SetGlyph(f, 255, 22, 16, 15, std::vector<Cell>(22 * 16, MakeCell(219, 0x8F))));
  ASSERT_TRUE(SetGlyph(f, 1, 1, 1, 0, {MakeCell(0, 0)}));
  ASSERT_TRUE(SetGlyph(f, 'q', 2, 3, 2, std::vector<Cell>(6, MakeCell(177, 0x4C))));
  const std::string bytes = FontFileBytes(f);
  // Code 1 comes first although it was set second. Its record is 4 size bytes plus one two-byte
  // cell, so the next record, for 'q', starts at 6 + 4 + 2.
  EXPECT_EQ(static_cast<uint8_t>(bytes[6]), 1);
  EXPECT_EQ(static_cast<uint8_t>(bytes[6 + 4 + 2]), 'q');
  FontState back;
  back.FontName = "KEPT";
  back.FontChanged = true;
  // These are set away from their defaults, to show that parsing keeps the name and
  // TransparentBlanks but clears FontChanged.
  back.TransparentBlanks = false;
  const FontFileResult r = ParseFontFile(bytes, back);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(back.glyphs, f.glyphs);
  EXPECT_EQ(back.HorizontalMargin, 0);
  EXPECT_EQ(back.VerticalMargin, 9);
  // The name is the store's business, the options are font mode's.
  EXPECT_EQ(back.FontName, "KEPT");
  EXPECT_FALSE(back.TransparentBlanks);
  EXPECT_FALSE(back.FontChanged);
  EXPECT_EQ(FontFileBytes(back), bytes);
}

TEST(FontFile, ReadingReplacesEveryGlyphOfTheFontBefore) {
  FontState f = SomeFont();
  // The header's margins of 2 and 3 replace SomeFont's 4 and 0, and glyph 'Z' is dropped because
  // it is not in the file.
  const FontFileResult r = ParseFontFile(kHeader + Record('A', 1, 1, 0, GlyphCells(1, 1)), f);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_FALSE(HasGlyph(f, 'Z'));
  EXPECT_TRUE(HasGlyph(f, 'A'));
  EXPECT_EQ(f.HorizontalMargin, 2);
  EXPECT_EQ(f.VerticalMargin, 3);
}

TEST(FontFile, BadFilesAreRefusedWithAReasonAndTheFontStaysAsItWas) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  // A valid 12-byte record for 'A' (4 sizes plus 2 x 2 cells). Some cases put it first, so the
  // fault lies after a record that was read well.
  const std::string good = Record('A', 2, 2, 1, GlyphCells(2, 2));
  const Case cases[] = {
      {"empty", "", "not a font file"},
      {"magic cut", "TXQ", "not a font file"},
      {"another magic", "TXQG\x01\x01", "not a font file"},
      {"margins cut", "TXQF\x01", "cut short in the margins"},
      {"record sizes cut", kHeader + good + std::string("\x42\x01", 2), "cut short in a glyph's sizes"},
      {"cells cut", kHeader + Record('B', 2, 2, 0, GlyphCells(2, 2).substr(0, 7)), "cut short in glyph 66"},
      {"code 0", kHeader + Record(0, 1, 1, 0, GlyphCells(1, 1)), "a glyph for code 0"},
      {"no width", kHeader + Record('C', 0, 1, 0, ""), "glyph 67 has no size"},
      {"no height", kHeader + Record('C', 1, 0, 0, ""), "glyph 67 has no size"},
      {"too wide", kHeader + Record('D', 23, 1, 0, GlyphCells(23, 1)), "glyph 68 is wider than 22 columns"},
      {"too tall", kHeader + Record('E', 1, 17, 0, GlyphCells(1, 17)), "glyph 69 is taller than 16 rows"},
      {"baseline below", kHeader + Record('F', 1, 2, 2, GlyphCells(1, 2)), "glyph 70 has its baseline below its rows"},
      {"two for one code", kHeader + good + Record('G', 1, 1, 0, GlyphCells(1, 1)) + good, "two glyphs for code 65"},
      {"oversized", kHeader + std::string(kLargestFontFile, '\x01'), "too large for a font file"},
  };
  // Each case starts from a fresh SomeFont. The reason is matched as a substring of the message.
  // FontChanged must stay true, because a refused file changes nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FontState f = SomeFont();
    const FontState before = f;
    const FontFileResult r = ParseFontFile(c.bytes, f);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    EXPECT_EQ(f.glyphs, before.glyphs);
    EXPECT_EQ(f.HorizontalMargin, before.HorizontalMargin);
    EXPECT_EQ(f.VerticalMargin, before.VerticalMargin);
    EXPECT_EQ(f.FontName, before.FontName);
    EXPECT_TRUE(f.FontChanged);
  }
}

TEST(FontFile, TheLargestFileThatCanBeReadIsRead) {
  std::string bytes = kHeader;
  // Codes 1 to 255 at the largest size, 22 x 16: each record is 4 + 704 = 708 bytes, and 6 + 255 x
  // 708 = 180546. The assert below pins kLargestFontFile to exactly that.
  for (int code = 1; code < 256; ++code) bytes += Record(code, 22, 16, 15, GlyphCells(22, 16));
  ASSERT_EQ(bytes.size(), kLargestFontFile);
  FontState f;
  const FontFileResult r = ParseFontFile(bytes, f);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(FontFileBytes(f), bytes);
}

std::string ReadData(const std::string& name) {
  // The file is read in binary so that no byte is translated. A file that is not there gives an
  // empty string, which the parser refuses as not a font file.
  std::ifstream in(std::string(TXQ_SOURCE_DIR) + "/data/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ShippedFonts, AreSoundAndHaveLettersDigitsAndPunctuation) {
  const std::string wanted = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,!?-:'\"()/+=&#";
  for (const char* name : {"BLOCK.FNT", "LINES.FNT", "SHADE.FNT"}) {
    SCOPED_TRACE(name);
    const std::string bytes = ReadData(name);
    FontState f;
    const FontFileResult r = ParseFontFile(bytes, f);
    ASSERT_TRUE(r.ok) << r.message;
    for (char c : wanted) EXPECT_TRUE(HasGlyph(f, static_cast<uint8_t>(c))) << c;
    // Loaded and saved again, the file is the same.
    EXPECT_EQ(FontFileBytes(f), bytes);
  }
}

}  // namespace
