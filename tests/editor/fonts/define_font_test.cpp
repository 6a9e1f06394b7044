// Glyphs made from marked blocks with the block list's fonT: the cells, the
// baseline, the size limits, Esc in the chart, shaped blocks, and the
// picture put back.
#include "editor/fonts/define_font.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/blocks/region_mask.h"
#include "editor/core/command_table.h"
#include "common/screen_slots.h"
#include "editor/core/last_block.h"
#include "editor/core/page_store.h"
#include "formats/font.h"
#include "tests/editor/core/menu_test_support.h"

namespace {

using namespace menutest;

// Builds n copies of one key; with n = 0 it gives an empty string, so a block one cell wide sends
// no right arrows.
std::string Repeat(const std::string& key, int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += key;
  return keys;
}

// Alt-K, a block of w x h cells from the cursor (column 1, row 2), then fonT.
std::string MarkAndDefine(int w, int h) {
  // The cursor's own cell is the first column and row, hence w - 1 and h - 1: MarkAndDefine(3, 2)
  // sends two kRight and one kDown, marking columns 1..3 and rows 2..3.
  return Ext(scan::AltK) + "b" + Repeat(kRight, w - 1) + Repeat(kDown, h - 1) + "et";
}

// Each test starts from a typed picture and its snapshot, and checks the glyph cells and the
// restored screen against that snapshot.
class DefineFontTest : public ::testing::Test {
 protected:
  EditorHarness ed;
  std::vector<Cell> picture;
  void SetUp() override {
    // The cursor starts on the block: its highlight would show in the picture.
    ed.Start({}, [] { gEditor.INVERTUNDERCURSOR = false; });
    TypePicture(ed, 20);
    picture = Snapshot();
  }
  // Turns a 1-based column and row into a row-major snapshot index, (y - 1) * kScreenCols + x - 1,
  // so (1, 2) is index kScreenCols.
  Cell PictureCell(int x, int y) const { return picture[static_cast<size_t>((y - 1) * kScreenCols + x - 1)]; }
  std::string Status() const { return ed.Row(View().StatusRow); }
  // After the chart, rows 1..LastRow must match the snapshot, slots 4 and 6 must be released, and
  // the cursor must be back at column 1, row 2.
  void ExpectPictureBack() const {
    EXPECT_EQ(FirstDifferenceInRows(picture, Snapshot(), 1, View().LastRow), "");
    for (int slot : {4, 6}) EXPECT_FALSE(gScreenSlots.slots[slot].used) << slot;
    EXPECT_EQ(ed.CursorCol(), 1);
    EXPECT_EQ(ed.CursorRow(), 2);
  }
};

TEST_F(DefineFontTest, TheBlockBecomesTheGlyphOfTheChosenCode) {
  ed.Keys(MarkAndDefine(3, 2));
  EXPECT_NE(Status().find("DEFINE FONT - ENTER to select character. Esc to exit."), std::string::npos);
  // Typing a letter moves the chart to that code before Enter chooses it.
  ed.Keys("B" + kEnter);
  EXPECT_NE(Status().find("Use cursorkeys to specify baseline of character"), std::string::npos);
  // A new glyph starts with its bottom row as the baseline.
  EXPECT_EQ(ed.Text(39, 23, 1), ">");
  // The marks stand one column outside the 3-wide glyph, on row 23.
  EXPECT_EQ(ed.Text(43, 23, 1), "<");
  // Up moves the baseline from the bottom row to the top, hence baseline 0.
  ed.Keys(kUp + kEnter);
  ExpectPictureBack();
  const Glyph& g = gFont.glyphs['B'];
  ASSERT_TRUE(g.Defined());
  EXPECT_EQ(g.width, 3);
  EXPECT_EQ(g.height, 2);
  EXPECT_EQ(g.baseline, 0);
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g.At(i, j), PictureCell(1 + i, 2 + j)) << i << "," << j;
  EXPECT_TRUE(gFont.FontChanged);
  EXPECT_FALSE(RegionExists());
  // The block list has ended: keys type again.
  ed.Keys("Q");
  EXPECT_EQ(ed.Text(1, 2, 1), "Q");
}

TEST_F(DefineFontTest, EscInTheChartChangesNothing) {
  ed.Keys(MarkAndDefine(3, 2) + kEsc);
  ExpectPictureBack();
  for (int code = 0; code < 256; ++code) EXPECT_FALSE(HasGlyph(gFont, code)) << code;
  EXPECT_FALSE(gFont.FontChanged);
}

TEST_F(DefineFontTest, ANewGlyphReplacesTheOldOne) {
  // With no letter typed, Enter takes 'A', and the second Enter keeps the bottom row, so the
  // baseline is h - 1.
  ed.Keys(MarkAndDefine(3, 2) + kEnter + kEnter);  // 'A', baseline on its bottom row
  ed.Keys(MarkAndDefine(1, 3) + kEnter + kEnter);
  const Glyph& g = gFont.glyphs['A'];
  EXPECT_EQ(g.width, 1);
  EXPECT_EQ(g.height, 3);
  EXPECT_EQ(g.baseline, 2);
  // Three cells for 1 x 3: none of the old glyph's six cells are left over.
  EXPECT_EQ(g.cells.size(), 3u);
}

TEST_F(DefineFontTest, BlocksAbove16RowsOr22ColumnsAreRefused) {
  struct Case {
    int w, h;
    bool fits;
  };
  // The limits are inclusive: 22 x 16 fits, while one more column or row is refused.
  const Case cases[] = {{23, 1, false}, {1, 17, false}, {23, 17, false}, {22, 16, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    ed.Keys(MarkAndDefine(c.w, c.h));
    if (!c.fits) {
      EXPECT_NE(ed.Row(4).find("WARNING"), std::string::npos);
      EXPECT_EQ(ed.Text(8, 5, 22), "Character was too big.");
      EXPECT_EQ(ed.Text(8, 6, 21), "maximum size is 16*22");
      EXPECT_EQ(ed.Text(11, 7, 16), "Press any key...");
      ed.Keys("x");
      ExpectPictureBack();
      EXPECT_FALSE(HasGlyph(gFont, 'A'));
      EXPECT_FALSE(gFont.FontChanged);
      continue;
    }
    // All cases share one editor, so the refused blocks must have left 'A' without a glyph before
    // this one defines it.
    ed.Keys(kEnter + kEnter);
    ExpectPictureBack();
    const Glyph& g = gFont.glyphs['A'];
    EXPECT_EQ(g.width, c.w);
    EXPECT_EQ(g.height, c.h);
    EXPECT_EQ(g.baseline, c.h - 1);
    // For 22 x 16 the bottom-right cell is (21, 15) in the glyph and column 22, row 17 on screen.
    EXPECT_EQ(g.At(c.w - 1, c.h - 1), PictureCell(c.w, 1 + c.h));
  }
}

// A shaped block: the stand-in block list marks a diamond in columns
// 11..15, rows 5..9 and runs fonT on it.
constexpr int kGlyphLeft = 11, kGlyphTop = 5, kGlyphRight = 15, kGlyphBottom = 9;
// Cells whose distance from the centre (2, 2), counted along rows plus columns, is at most 2: 13
// of the 25. A corner such as (0, 0) scores 4 and is left out.
bool InGlyphDiamond(int i, int j) { return std::abs(i - 2) + std::abs(j - 2) <= 2; }

bool DiamondFontBlock() {
  // The bounding box sets the glyph to 5 x 5, while the marked region picks which of its cells are
  // copied.
  gBlocks.LastBlock = {kGlyphLeft, kGlyphTop, kGlyphRight, kGlyphBottom};
  AllocRegion(kGlyphLeft, kGlyphTop, kGlyphRight, kGlyphBottom);
  for (int y = kGlyphTop; y <= kGlyphBottom; ++y)
    for (int x = kGlyphLeft; x <= kGlyphRight; ++x)
      if (InGlyphDiamond(x - kGlyphLeft, y - kGlyphTop)) MarkRegionCell(x, y, false, true);
  RunCommand(CommandId::FontFromBlock);
  FreeRegion();
  return true;
}

TEST(DefineFontShaped, CellsOutsideTheRegionBecomeBlank) {
  EditorHarness ed;
  // Alt-K now runs DiamondFontBlock in place of the block list.
  ed.Start({}, [] { RegisterCommand({CommandId::BlockMenu, NoArg<DiamondFontBlock>}); });
  TypePicture(ed, 20);
  const std::vector<Cell> picture = Snapshot();
  ed.Key(scan::AltK);
  ed.Keys(kEnter + kEnter);
  const Glyph& g = gFont.glyphs['A'];
  ASSERT_EQ(g.width, 5);
  ASSERT_EQ(g.height, 5);
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
      const Cell under = picture[static_cast<size_t>((kGlyphTop + j - 1) * kScreenCols + kGlyphLeft + i - 1)];
      EXPECT_EQ(g.At(i, j), InGlyphDiamond(i, j) ? under : BlankCell());
    }
  // The picture is not blank at the box's top-left corner, so the blank glyph cell there comes
  // from the region and not from the picture.
  EXPECT_NE(BlankCell(), picture[static_cast<size_t>((kGlyphTop - 1) * kScreenCols + kGlyphLeft - 1)]);
}

}  // namespace
