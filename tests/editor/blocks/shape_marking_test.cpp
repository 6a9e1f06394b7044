// The shapes marked into the block mask: ellipses, lines and polygon fills,
// shown as rows of '#' (in the block) and '.' over the mask's bounds.
#include "editor/blocks/shape_marking.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "editor/blocks/region_mask.h"
#include "common/screen_slots.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "tests/support/page_fixture.h"

namespace {

// Renders the mask over its whole bounds, one string per row from top to bottom.
std::vector<std::string> MaskRows() {
  const RegionMask& m = gRegion.mask;
  std::vector<std::string> rows;
  for (int y = m.top; y <= m.bottom; ++y) {
    std::string row;
    for (int x = m.left; x <= m.right; ++x) row += InRegion(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

class ShapeMarkingTest : public PageTest {
 protected:
  void TearDown() override {
    FreeRegion();
    PageTest::TearDown();
  }
};

// The radii are the distances from the centre to the corner; for 40,10 and 44,12 they are 4 and 2,
// so the bounds run 36..44 by 8..12. A centre at column 3 with radius 10 would reach column −7 and
// is clamped to 1. A centre at row 3 with radius 3 is clamped to row 2.
TEST_F(ShapeMarkingTest, FilledEllipsesByCentreAndCorner) {
  struct Case {
    const char* name;
    int cx, cy, cornerX, cornerY;
    int left, top;  // the mask's corner after clamping
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"4 by 2", 40, 10, 44, 12, 36, 8, {"..#####..", ".#######.", "#########", ".#######.", "..#####.."}},
      {"corner on the other side", 40, 10, 36, 8, 36, 8, {"..#####..", ".#######.", "#########", ".#######.", "..#####.."}},
      {"no width: a vertical line", 10, 10, 10, 12, 10, 8, {"#", "#", "#", "#", "#"}},
      {"no height: a horizontal line", 10, 10, 13, 10, 7, 10, {"#######"}},
      {"a single cell", 10, 10, 10, 10, 10, 10, {"#"}},
      {"cut at column 1 and filled up to it", 3, 10, 13, 11, 1, 9,
       {"###########..", "#############", "###########.."}},
      {"cut at the first row", 20, 3, 22, 6, 18, 2, {"#####", "#####", "#####", ".###.", ".###."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EllipseRegion(c.cx, c.cy, c.cornerX, c.cornerY, true);
    EXPECT_EQ(gRegion.mask.left, c.left);
    EXPECT_EQ(gRegion.mask.top, c.top);
    EXPECT_EQ(MaskRows(), c.rows);
    FreeRegion();
  }
}

TEST_F(ShapeMarkingTest, EllipseHighlightsExactlyItsCells) {
  // Cells outside the ellipse keep the page attribute 0x0E, and every cell inside has a different
  // one.
  EllipseRegion(40, 10, 44, 12, true);
  for (int y = 8; y <= 12; ++y)
    for (int x = 36; x <= 44; ++x) EXPECT_EQ(GetAttr(x, y) != 0x0E, InRegion(x, y)) << x << "," << y;
}

// Parity filling from the edges alone leaves the bottom row empty, since the apex (5, 6) is a
// single touching point. Drawing the two slanted sides with RegionLine adds only that apex cell.
TEST_F(ShapeMarkingTest, LinesAndTheParityFillOfAClosedOutline) {
  AllocRegion(1, 2, 9, 6);
  // A triangle traced through EdgeCrossings: corners (1,2), (9,2), (5,6).
  EdgeCrossings(1, 2, 9, 2);
  EdgeCrossings(9, 2, 5, 6);
  EdgeCrossings(5, 6, 1, 2);
  ParityFill();
  EXPECT_EQ(MaskRows(), (std::vector<std::string>{"#########", ".#######.", "..#####..", "...###...", "........."}));
  RegionLine(9, 2, 5, 6, true);
  RegionLine(5, 6, 1, 2, true);
  EXPECT_EQ(MaskRows().back(), "....#....");
}

// Columns 3..5 are covered by both lines but are highlighted once: 0x0E XOR 0x11 = 0x1F. Column 9
// lies outside both lines and stays 0x0E.
TEST_F(ShapeMarkingTest, RegionLineDoesNotToggleCellsAlreadyMarked) {
  AllocRegion(1, 2, 10, 2);
  RegionLine(1, 2, 5, 2, true);
  RegionLine(3, 2, 8, 2, true);
  for (int x = 1; x <= 8; ++x) EXPECT_EQ(GetAttr(x, 2), 0x1F) << x;  // highlighted once
  EXPECT_EQ(GetAttr(9, 2), 0x0E);
}

}  // namespace

namespace {

// Queues the events in order for the next mode call to read.
void Type(std::initializer_list<KeyEvent> keys) {
  for (const KeyEvent& k : keys) DeliverKey(k);
}

// Counts the marked cells inside the mask bounds.
int SetBits() {
  int n = 0;
  const RegionMask& m = gRegion.mask;
  for (int y = m.top; y <= m.bottom; ++y)
    for (int x = m.left; x <= m.right; ++x) n += InRegion(x, y);
  return n;
}

TEST_F(ShapeMarkingTest, EndingTheShapeModesBeforeAnyPointGivesTheEmptyViewport) {
  struct Case {
    const char* name;
    bool circle;
    std::initializer_list<KeyEvent> keys;
    bool result;
  };
  // In circle mode only upper-case 'E' ends the mode and returns true, while Esc returns false. In
  // both cases the mask covers the whole viewport, 1,2 to 80,24, with no cells marked.
  const Case cases[] = {
      {"circle: lower-case c and e do nothing, E ends", true, {PlainKey('c'), PlainKey('e'), PlainKey('E')}, true},
      {"circle: Esc", true, {PlainKey('c'), PlainKey(27)}, false},
      {"polygon: Enter", false, {PlainKey(13)}, true},
      {"polygon: Esc", false, {PlainKey(27)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Type(c.keys);
    EXPECT_EQ(c.circle ? CircleMode() : PolyMode(), c.result);
    const RegionMask& m = gRegion.mask;
    EXPECT_EQ((std::vector<int>{m.left, m.top, m.right, m.bottom}), (std::vector<int>{1, 2, 80, 24}));
    EXPECT_EQ(SetBits(), 0);
    FreeRegion();
  }
}

TEST_F(ShapeMarkingTest, ATriangleLeftOpenIsClosed) {
  // Saves the viewport in slot 4 before the polygon's highlight changes it, and restores it at the
  // end.
  SaveRect(4, 1, View().FirstRow, 80, View().StatusRow);
  SetCursorPos(5, 3);
  // Corners (5,3), (9,3), (5,7); Enter without coming back to the first.
  Type({PlainKey(' ')});
  for (int i = 0; i < 4; ++i) Type({ExtendedKey(scan::Right)});
  Type({PlainKey(' ')});
  for (int i = 0; i < 4; ++i) Type({ExtendedKey(scan::Left), ExtendedKey(scan::Down)});
  // Enter with three corners closes the outline from (5, 7) back to (5, 3). The mask is the right
  // triangle whose slanted side from (9, 3) to (5, 7) is included.
  Type({PlainKey(' '), PlainKey(13)});
  ASSERT_TRUE(PolyMode());
  EXPECT_EQ(MaskRows(), (std::vector<std::string>{"#####", "####.", "###..", "##...", "#...."}));
  // The highlight shows exactly the mask.
  for (int y = 3; y <= 7; ++y)
    for (int x = 5; x <= 9; ++x) EXPECT_EQ(GetAttr(x, y) == 0x1F, InRegion(x, y)) << x << "," << y;
  RestoreRect(4, false, true);
}

}  // namespace
