// The window's pixels: the same as the PNG rendering's, scaled; only the
// cells that changed painted again; the cursor and the blinking cells at the
// VGA's rates; the 9-dot cells.
#include "platform/window_painter.h"

#include <gtest/gtest.h>

#include <vector>

#include "formats/png_writer.h"

namespace {

// A target whose pixels are the colour numbers themselves.
struct Canvas {
  std::vector<uint32_t> pixels;
  WindowPixels target;
  Canvas(int w, int h) : pixels(static_cast<size_t>(w) * h, 0xEE) {
    target.pixels = pixels.data();
    target.pitch = w;
    target.width = w;
    target.height = h;
    for (int c = 0; c < 16; ++c) target.colours[c] = static_cast<uint32_t>(c);
  }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * target.width + x]; }
};

// Every code in every attribute somewhere on the screen.
std::vector<Cell> PatternCells() {
  std::vector<Cell> cells(kScreenMaxRows * kScreenCols);
  for (size_t i = 0; i < cells.size(); ++i)
    cells[i] = MakeCell(static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13 + i / 80));
  return cells;
}

ScreenFrame FrameOf(const std::vector<Cell>& cells, int rows, uint16_t shape = 0x2000) {
  ScreenFrame f;
  f.cells = cells.data();
  f.rows = rows;
  f.cursorShape = shape;  // hidden unless a test asks for it
  return f;
}

TEST(WindowPainter, PaintsThePngRenderingsPixels) {
  struct Case {
    int rows;
    bool ice;
  };
  for (const Case c : {Case{25, false}, Case{25, true}, Case{50, false}, Case{43, true}}) {
    const std::vector<Cell> cells = PatternCells();
    WindowPainter p;
    p.look.iceColours = c.ice;
    Canvas canvas(640, 400);
    PaintWindow(p, FrameOf(cells, c.rows), BlinkPhase{}, canvas.target);
    const VgaFont& font = VgaFontForRows(c.rows);
    const std::vector<uint8_t> png = PicturePixels({cells.data(), c.rows, c.ice}, font);
    const int height = c.rows * font.height;
    int wrong = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 640; ++x) {
        const uint32_t expected = y < height ? png[static_cast<size_t>(y) * 640 + x] : 0;  // below 43 rows: black
        if (canvas.At(x, y) != expected && wrong++ < 3)
          ADD_FAILURE() << c.rows << " rows, ice " << c.ice << ": pixel " << x << "," << y;
      }
  }
}

TEST(WindowPainter, ScalesEachPixelToASquare) {
  const std::vector<Cell> cells = PatternCells();
  WindowPainter one, three;
  three.look.scale = 3;
  Canvas a(640, 400), b(1920, 1200);
  PaintWindow(one, FrameOf(cells, 25), BlinkPhase{}, a.target);
  PaintWindow(three, FrameOf(cells, 25), BlinkPhase{}, b.target);
  for (int y = 0; y < 1200; y += 7)
    for (int x = 0; x < 1920; x += 5) ASSERT_EQ(b.At(x, y), a.At(x / 3, y / 3)) << x << "," << y;
}

TEST(WindowPainter, PaintsOnlyTheCellsThatChanged) {
  std::vector<Cell> cells(kScreenMaxRows * kScreenCols, MakeCell(' ', 0x07));
  WindowPainter p;
  p.look.scale = 2;
  Canvas canvas(1280, 800);
  PaintWindow(p, FrameOf(cells, 25), BlinkPhase{}, canvas.target);
  EXPECT_EQ(p.cellsPainted, 80 * 25);
  ASSERT_EQ(p.rects.size(), 1u);  // everything, the border included
  EXPECT_EQ(p.rects[0].w, 1280);

  PaintWindow(p, FrameOf(cells, 25), BlinkPhase{}, canvas.target);
  EXPECT_EQ(p.cellsPainted, 0);
  EXPECT_TRUE(p.rects.empty());

  // One typed character: one cell of 16 x 32 pixels.
  cells[2 * 80 + 5] = MakeCell('A', 0x0E);
  PaintWindow(p, FrameOf(cells, 25), BlinkPhase{}, canvas.target);
  EXPECT_EQ(p.cellsPainted, 1);
  ASSERT_EQ(p.rects.size(), 1u);
  EXPECT_EQ(p.rects[0].x, 5 * 16);
  EXPECT_EQ(p.rects[0].y, 2 * 32);
  EXPECT_EQ(p.rects[0].w * p.rects[0].h, 16 * 32);

  // Neighbours in a row make one rectangle; the same columns in the next
  // rows join it.
  for (int row = 10; row < 13; ++row)
    for (int col = 20; col < 24; ++col) cells[row * 80 + col] = MakeCell('#', 0x1F);
  PaintWindow(p, FrameOf(cells, 25), BlinkPhase{}, canvas.target);
  EXPECT_EQ(p.cellsPainted, 12);
  ASSERT_EQ(p.rects.size(), 1u);
  EXPECT_EQ(p.rects[0].w, 4 * 16);
  EXPECT_EQ(p.rects[0].h, 3 * 32);
}

TEST(WindowPainter, CursorLinesFollowTheShapeAsTheVgaShowsIt) {
  struct Case {
    uint16_t shape;
    int height;
    bool shown;
    int first, last;
  };
  const Case cases[] = {
      {0x0607, 16, true, 13, 14},  // the underline, as the VGA BIOS places it
      {0x0007, 16, true, 0, 14},   // the block of insert-off
      {0x0607, 8, true, 6, 7},     // the 8x8 font takes the shape as it is
      {0x0007, 8, true, 0, 7},
      {0x0D0E, 16, true, 13, 14},  // a 16-line shape stays
      {0x2607, 16, false, 0, 0},   // the hidden cursor
      {0x0706, 16, false, 0, 0},   // start below end: none
  };
  for (const Case& c : cases) {
    int first = -1, last = -1;
    ASSERT_EQ(CursorLines(c.shape, c.height, &first, &last), c.shown) << std::hex << c.shape;
    if (!c.shown) continue;
    EXPECT_EQ(first, c.first) << std::hex << c.shape;
    EXPECT_EQ(last, c.last) << std::hex << c.shape;
  }
}

TEST(WindowPainter, DrawsTheCursorInTheCellsForegroundWhileItsPhaseShows) {
  std::vector<Cell> cells(kScreenMaxRows * kScreenCols, MakeCell(' ', 0x1E));
  WindowPainter p;
  Canvas canvas(640, 400);
  ScreenFrame f = FrameOf(cells, 25, 0x0607);
  f.cursorX = 3;
  f.cursorY = 2;
  PaintWindow(p, f, BlinkPhase{true, true}, canvas.target);
  const int x0 = 2 * 8, y0 = 16;
  for (int line = 0; line < 16; ++line)
    EXPECT_EQ(canvas.At(x0 + 4, y0 + line), line == 13 || line == 14 ? 0x0Eu : 0x01u) << line;
  // The cursor's off phase repaints its cell alone.
  PaintWindow(p, f, BlinkPhase{true, false}, canvas.target);
  EXPECT_EQ(p.cellsPainted, 1);
  EXPECT_EQ(canvas.At(x0 + 4, y0 + 13), 0x01u);
  // Moved: the old cell and the new one.
  PaintWindow(p, f, BlinkPhase{true, true}, canvas.target);
  f.cursorX = 4;
  PaintWindow(p, f, BlinkPhase{true, true}, canvas.target);
  EXPECT_EQ(p.cellsPainted, 2);
}

TEST(WindowPainter, BlinkingCellsLoseTheirGlyphInTheOffPhaseUnlessIce) {
  std::vector<Cell> cells(kScreenMaxRows * kScreenCols, MakeCell(' ', 0x07));
  cells[0] = MakeCell(0xDB, 0x9E);  // a full block, yellow on blue, blinking
  for (bool ice : {false, true}) {
    WindowPainter p;
    p.look.iceColours = ice;
    Canvas canvas(640, 400);
    PaintWindow(p, FrameOf(cells, 25), BlinkPhase{true, true}, canvas.target);
    EXPECT_EQ(canvas.At(3, 3), 0x0Eu);
    PaintWindow(p, FrameOf(cells, 25), BlinkPhase{false, true}, canvas.target);
    EXPECT_EQ(canvas.At(3, 3), ice ? 0x0Eu : 0x01u) << ice;
    EXPECT_EQ(p.cellsPainted, ice ? 0 : 1) << "only the blinking cell is painted again";
  }
}

TEST(WindowPainter, BlinksAtTheVgaRates) {
  // The cursor changes every 8 frames of 70 Hz, characters every 16.
  EXPECT_EQ(BlinkPhaseAt(0), (BlinkPhase{true, true}));
  EXPECT_EQ(BlinkPhaseAt(113), (BlinkPhase{true, true}));
  EXPECT_EQ(BlinkPhaseAt(114), (BlinkPhase{true, false}));
  EXPECT_EQ(BlinkPhaseAt(228), (BlinkPhase{false, true}));
  EXPECT_EQ(BlinkPhaseAt(456), (BlinkPhase{true, true}));
  EXPECT_EQ(MsToNextBlinkChange(0), 114);
  EXPECT_EQ(MsToNextBlinkChange(200), 28);
}

TEST(WindowPainter, NineDotCellsRepeatTheLineDrawingColumn) {
  // C0-DF (the box lines and blocks) go on through the ninth column; the
  // rest, B3 (a line too) among them, leave it blank, as the VGA does.
  std::vector<Cell> cells(kScreenMaxRows * kScreenCols, MakeCell(' ', 0x07));
  const uint8_t codes[] = {0xC4, 0xDB, 0xB2, 0xB1};
  for (int i = 0; i < 4; ++i) cells[i] = MakeCell(codes[i], 0x0F);
  WindowPainter p;
  p.look.cellWidth = 9;
  Canvas canvas(720, 400);
  PaintWindow(p, FrameOf(cells, 25), BlinkPhase{}, canvas.target);
  EXPECT_EQ(ScreenPixelWidth(p.look), 720);
  for (int i = 0; i < 4; ++i) {
    const bool repeats = codes[i] >= 0xC0 && codes[i] <= 0xDF;
    int eighthSet = 0;
    for (int y = 0; y < 16; ++y) {
      const uint32_t eighth = canvas.At(i * 9 + 7, y), ninth = canvas.At(i * 9 + 8, y);
      eighthSet += eighth == 0x0F;
      EXPECT_EQ(ninth, repeats ? eighth : 0u) << std::hex << int(codes[i]) << " line " << y;
    }
    EXPECT_GT(eighthSet, 0) << "the case needs a glyph reaching its eighth column: " << std::hex << int(codes[i]);
  }
}

TEST(WindowPainter, FullScreenCentresTheLargestScaleOnBlack) {
  EXPECT_EQ(LargestScaleIn(1920, 1080, 8), 2);
  EXPECT_EQ(LargestScaleIn(2560, 1600, 8), 4);
  EXPECT_EQ(LargestScaleIn(600, 300, 8), 1);
  std::vector<Cell> cells(kScreenMaxRows * kScreenCols, MakeCell(0xDB, 0x0F));
  WindowPainter p;
  p.look.scale = LargestScaleIn(1920, 1080, 8);
  CentreScreen(p, 1920, 1080);
  EXPECT_EQ(p.originX, (1920 - 1280) / 2);
  EXPECT_EQ(p.originY, (1080 - 800) / 2);
  Canvas canvas(1920, 1080);
  PaintWindow(p, FrameOf(cells, 25), BlinkPhase{}, canvas.target);
  EXPECT_EQ(canvas.At(0, 0), 0u);
  EXPECT_EQ(canvas.At(p.originX - 1, 500), 0u);
  EXPECT_EQ(canvas.At(p.originX, p.originY), 0x0Fu);
}

}  // namespace
