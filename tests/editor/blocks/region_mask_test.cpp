// The block mask: clamping, bit layout, full masks and the highlight.
#include "editor/blocks/region_mask.h"

#include <gtest/gtest.h>

#include "tests/support/page_fixture.h"

namespace {

class RegionMaskTest : public PageTest {
 protected:
  void TearDown() override {
    FreeRegion();
    PageTest::TearDown();
  }
};

// Corners are put in order and clamped to columns 1..80 and rows 2..24. A new mask has no bits set
// and is not full.
TEST_F(RegionMaskTest, AllocClampsAndOrdersTheCorners) {
  struct Case {
    const char* name;
    int l, t, r, b;
    int wantL, wantT, wantR, wantB;
  };
  const Case cases[] = {
      {"inside", 3, 4, 10, 8, 3, 4, 10, 8},
      {"corners swapped", 10, 8, 3, 4, 3, 4, 10, 8},
      {"past every edge", -5, 0, 120, 300, 1, 2, 80, 24},
      {"one cell", 7, 7, 7, 7, 7, 7, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AllocRegion(c.l, c.t, c.r, c.b);
    const RegionMask& m = gRegion.mask;
    EXPECT_EQ(m.left, c.wantL);
    EXPECT_EQ(m.top, c.wantT);
    EXPECT_EQ(m.right, c.wantR);
    EXPECT_EQ(m.bottom, c.wantB);
    EXPECT_FALSE(m.RegionFull);
    // Bit storage is cells / 8 + 1 bytes. For example, "inside" is 8 × 5 = 40 cells, which takes 6
    // bytes, and one cell takes 1 byte.
    EXPECT_EQ(m.bits.size(), static_cast<size_t>(m.Width() * m.Height() / 8 + 1));
    for (int y = m.top; y <= m.bottom; ++y)
      for (int x = m.left; x <= m.right; ++x) EXPECT_FALSE(InRegion(x, y));
    FreeRegion();
    EXPECT_FALSE(RegionExists());
  }
}

TEST_F(RegionMaskTest, BitsAreCountedRowByRowFromTheLowestBit) {
  // The index is (y − top) × width + (x − left), stored in bit index % 8 of byte index / 8. For
  // (6, 4) that is 1 × 3 + 1 = 4, which gives 0x10.
  AllocRegion(5, 3, 7, 5);  // 3 x 3: cell (6, 4) has index 4
  MarkRegionCell(6, 4, false, true);
  EXPECT_EQ(gRegion.mask.bits[0], 0x10);
  ToggleRegionBit(7, 5);  // index 8: bit 0 of the second byte
  EXPECT_EQ(gRegion.mask.bits[1], 0x01);
  EXPECT_TRUE(InRegion(7, 5));
  ToggleRegionBit(7, 5);
  EXPECT_FALSE(InRegion(7, 5));
  EXPECT_TRUE(CellInBlock(6, 4));
  EXPECT_FALSE(CellInBlock(5, 3));
  // Cells outside the mask bounds are never in the block, even if their bits would be set.
  EXPECT_FALSE(CellInBlock(8, 4));  // outside the bounds
}

TEST_F(RegionMaskTest, FillRegionMakesAFullMaskAndNoMaskIsTheWholeRectangle) {
  // With no mask, every cell counts as in the block. A new, empty mask then excludes all of them
  // until FillRegion.
  EXPECT_TRUE(CellInBlock(40, 12));
  AllocRegion(1, 2, 80, 24);
  EXPECT_FALSE(CellInBlock(40, 12));
  FillRegion();
  EXPECT_TRUE(gRegion.mask.RegionFull);
  EXPECT_TRUE(InRegion(80, 24));
  EXPECT_TRUE(CellInBlock(1, 2));
}

// The highlight flips the low bit of each colour nibble: 0x1E XOR 0x11 = 0x0F, and flipping again
// restores 0x1E. Marking with the first flag true and the second false only highlights the cell
// and leaves its bit unset.
TEST_F(RegionMaskTest, HighlightTogglesTheLowBitsOfBothColoursAndShowsMarkedCells) {
  PutCell(4, 6, MakeCell('x', 0x1E));
  ToggleHighlight(4, 6);
  EXPECT_EQ(GetAttr(4, 6), 0x0F);
  ToggleHighlight(4, 6);
  EXPECT_EQ(GetAttr(4, 6), 0x1E);
  AllocRegion(1, 2, 10, 10);
  MarkRegionCell(4, 6, true, false);
  EXPECT_EQ(GetAttr(4, 6), 0x0F);
  EXPECT_FALSE(InRegion(4, 6));
}

}  // namespace
