/*
 * Tests how an 80-column cell picture becomes pixels and a PNG file. PicturePixels is checked
 * pixel by pixel against the VGA glyph of a cell, with the foreground and background taken from
 * the attribute in blink or iCE mode. PicturePng output is decoded back through DecodePng, and
 * sampled pixels are compared with the VGA palette colour they should carry. This is done for the
 * 16-row font, for the 8-row font of 50 lines and for a picture with no lines.
 */
#include "formats/png_writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/vga_font.h"
#include "platform/vga_palette.h"
#include "tests/formats/png_test_support.h"

namespace {

// The expected decoded value for a palette index, packed the way DecodePng packs pixels.
uint32_t PngRgb24(int colour) {
  Rgb c = VgaColour(colour);
  return static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b);
}

// A picture of `lines` lines filled with one cell.
std::vector<Cell> FilledPicture(int lines, Cell cell) { return std::vector<Cell>(static_cast<size_t>(lines) * kScreenCols, cell); }

TEST(PicturePixels, EachCellIsItsGlyphInItsColours) {
  // Cell attribute, blink shown as iCE, the foreground and background the
  // cell must show.
  struct Case {
    uint8_t attr;
    bool ice;
    int fg, bg;
  };
  // In blink mode the attribute's high bit is dropped from the background, so 0x9E gives 1; in iCE
  // mode it adds 8, giving 9. 0xF0 shows background 15 or 7 in the same way.
  const Case cases[] = {
      {0x07, false, 7, 0}, {0x1E, false, 14, 1}, {0x4F, true, 15, 4},
      {0x9E, false, 14, 1},  // blinking: the visible phase, background 1
      {0x9E, true, 14, 9},   // iCE: the blink bit makes the background bright
      {0xF0, true, 0, 15},   {0xF0, false, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.attr) << (c.ice ? " ice" : " blink"));
    std::vector<Cell> cells = FilledPicture(1, MakeCell(' ', 0x07));
    cells[5] = MakeCell('A', c.attr);
    // Cell 5 starts at pixel column 5 × 8 = 40; each image row holds 640 indices, and a glyph
    // row's leftmost pixel is its high bit.
    std::vector<uint8_t> px = PicturePixels({cells.data(), 1, c.ice});
    ASSERT_EQ(px.size(), 640u * 16);
    const uint8_t* glyph = VgaGlyph('A');
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) {
        int want = (glyph[y] & (0x80 >> x)) ? c.fg : c.bg;
        ASSERT_EQ(px[static_cast<size_t>(y) * 640 + 40 + x], want) << "pixel " << x << "," << y;
      }
    // The neighbours are untouched blanks.
    EXPECT_EQ(px[39], 0);
    EXPECT_EQ(px[48], 0);
  }
}

TEST(PicturePng, IsA4BitPaletteImageOf16PixelsALineInTheVgaColours) {
  std::vector<Cell> cells = FilledPicture(3, MakeCell(0xDB, 0x01));
  for (int x = 0; x < 80; ++x) cells[80 + x] = MakeCell(0xDB, static_cast<uint8_t>(x % 16));
  cells[160] = MakeCell(' ', 0xC0);  // blinking red background: red, or bright red in iCE

  for (bool ice : {false, true}) {
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(PicturePng({cells.data(), 3, ice}, &png, &error)) << error;
    DecodedPng img = DecodePng(png);
    ASSERT_TRUE(img.ok);
    EXPECT_EQ(img.width, 640);
    EXPECT_EQ(img.height, 48);
    EXPECT_EQ(img.bitDepth, 4);
    EXPECT_EQ(img.colourType, 3);  // palette
    EXPECT_EQ(img.At(0, 0), PngRgb24(1));
    for (int x = 0; x < 80; ++x) EXPECT_EQ(img.At(x * 8 + 3, 16 + 7), PngRgb24(x % 16)) << x;
    EXPECT_EQ(img.At(4, 40), PngRgb24(ice ? 12 : 4));
    EXPECT_EQ(img.At(12, 40), PngRgb24(1));
  }
}

TEST(PicturePng, TheFontOf43Or50LinesDraws8PixelsALine) {
  std::vector<Cell> cells = FilledPicture(50, MakeCell(' ', 0x10));
  cells[49 * 80 + 2] = MakeCell(0xDC, 0x1E);  // lower half block, yellow on blue
  std::vector<uint8_t> png;
  std::string error;
  ASSERT_TRUE(PicturePng({cells.data(), 50, false}, &png, &error, kVgaFont8)) << error;
  DecodedPng img = DecodePng(png);
  ASSERT_TRUE(img.ok);
  EXPECT_EQ(img.width, 640);
  EXPECT_EQ(img.height, 400);
  EXPECT_EQ(img.At(20, 49 * 8 + 3), PngRgb24(1));
  EXPECT_EQ(img.At(20, 49 * 8 + 4), PngRgb24(14));
  EXPECT_EQ(img.At(20, 49 * 8 + 7), PngRgb24(14));
  EXPECT_EQ(img.At(20, 48 * 8 + 7), PngRgb24(1));
}

TEST(PicturePng, APictureOfNoLinesIsOneBlankLine) {
  std::vector<uint8_t> png;
  std::string error;
  // Null cells and no lines still give a valid image: one blank 16-row line whose every pixel is
  // 0.
  ASSERT_TRUE(PicturePng({nullptr, 0, false}, &png, &error)) << error;
  DecodedPng img = DecodePng(png);
  ASSERT_TRUE(img.ok);
  EXPECT_EQ(img.height, 16);
  for (uint32_t p : img.pixels) ASSERT_EQ(p, 0u);
}

}  // namespace
