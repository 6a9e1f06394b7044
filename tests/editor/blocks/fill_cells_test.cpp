// The per-cell fill modes and the fill and deletion of a block's cells.
#include "editor/blocks/fill_cells.h"

#include <gtest/gtest.h>

#include "editor/blocks/region_mask.h"
#include "editor/core/command_table.h"
#include "tests/support/page_fixture.h"

namespace {

TEST(FillCell, EveryModeChangesItsPartOfTheCell) {
  struct Case {
    uint8_t mode;
    uint8_t wantChar, wantAttr;
  };
  // Cell 'x' on 1F hex filled with '#' in 4E hex.
  const Case cases[] = {
      {'A', 'x', 0x4E}, {'C', '#', 0x1F}, {'B', '#', 0x4E}, {'F', 'x', 0x1E}, {'K', 'x', 0x4F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<char>(c.mode));
    const Cell got = FillCell(MakeCell('x', 0x1F), c.mode, '#', 0x4E);
    EXPECT_EQ(CellChar(got), c.wantChar);
    EXPECT_EQ(CellAttr(got), c.wantAttr);
  }
  // Foreground mode takes the blink bit from the fill, background mode keeps the cell's.
  EXPECT_EQ(CellAttr(FillCell(MakeCell('x', 0x1F), 'F', 0, 0x8E)), 0x9E);
  EXPECT_EQ(CellAttr(FillCell(MakeCell('x', 0x9F), 'K', 0, 0x4E)), 0xCF);
}

class FillCellsTest : public PageTest {
 protected:
  void TearDown() override {
    FreeRegion();
    PageTest::TearDown();
  }
};

TEST_F(FillCellsTest, FillsOnlyTheBlockCellsAndClearsTheCallersMode) {
  AllocRegion(3, 4, 5, 4);
  MarkRegionCell(3, 4, false, true);
  MarkRegionCell(5, 4, false, true);
  uint8_t mode = 'C', ch = '*';
  const int32_t changes = gPages.Changes;
  ASSERT_TRUE(FillCells(BlockRect{3, 4, 5, 4}, mode, ch, 0x07, true, false));
  EXPECT_EQ(GetChar(3, 4), '*');
  EXPECT_EQ(GetChar(4, 4), ' ');
  EXPECT_EQ(GetChar(5, 4), '*');
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(ch, 0);
  EXPECT_EQ(gPages.Changes, changes + 1);
  // Without the region every cell of the rectangle is filled.
  mode = 'C';
  ch = '+';
  ASSERT_TRUE(FillCells(BlockRect{3, 4, 5, 4}, mode, ch, 0x07, false, false));
  EXPECT_EQ(GetChar(4, 4), '+');
}

TEST_F(FillCellsTest, SaveUndoTakesTheCopyBeforeFilling) {
  PutCell(2, 2, MakeCell('a', 0x07));
  uint8_t mode = 'B', ch = '#';
  ASSERT_TRUE(FillCells(BlockRect{1, 2, 80, 24}, mode, ch, 0x1F, false, true));
  EXPECT_EQ(GetCell(2, 2), MakeCell('#', 0x1F));
  Undo(1);
  EXPECT_EQ(GetCell(2, 2), MakeCell('a', 0x07));
}

TEST_F(FillCellsTest, NoModeAndNoPromptChangesNothing) {
  // The screen-fill prompt is not in the command table here: nothing is asked.
  gCommands = CommandTable{};
  uint8_t mode = 0, ch = 0;
  const int32_t changes = gPages.Changes;
  EXPECT_FALSE(FillCells(BlockRect{1, 2, 80, 24}, mode, ch, 0x1F, false, false));
  EXPECT_EQ(GetChar(1, 2), ' ');
  EXPECT_EQ(gPages.Changes, changes);
}

TEST_F(FillCellsTest, DeleteBlockBlanksTheShapeOnly) {
  for (int x = 1; x <= 4; ++x) PutCell(x, 5, MakeCell('z', 0x4E));
  AllocRegion(1, 5, 4, 5);
  MarkRegionCell(2, 5, false, true);
  DeleteBlock(BlockRect{1, 5, 4, 5});
  EXPECT_EQ(GetCell(1, 5), MakeCell('z', 0x4E));
  EXPECT_EQ(GetCell(2, 5), BlankCell());
  FillRegion();
  DeleteBlock(BlockRect{1, 5, 4, 5});
  EXPECT_EQ(GetCell(4, 5), BlankCell());
}

}  // namespace
