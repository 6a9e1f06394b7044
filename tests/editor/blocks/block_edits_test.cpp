// The one-pass block edits: the mirror tables and mirroring, shading at the
// screen's edges and of shaped blocks, case and intensity.
#include "editor/blocks/block_edits.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/blocks/mirror_tables.h"
#include "editor/blocks/region_mask.h"
#include "tests/support/page_fixture.h"

namespace {

// Each pair is checked both ways, so each table maps a to b and b back to a. In both tables 0 and
// 0xFF map to 0xFF.
TEST(MirrorTables, PairsExchangeAndEverythingElseStays) {
  struct Case {
    const MirrorTable& table;
    uint8_t a, b;
  };
  const Case pairs[] = {
      {MirrorLeftRight(), '(', ')'}, {MirrorLeftRight(), '/', '\\'}, {MirrorLeftRight(), 0xDA, 0xBF},
      {MirrorLeftRight(), 0xDD, 0xDE}, {MirrorLeftRight(), '<', '>'}, {MirrorUpDown(), 0xDA, 0xC0},
      {MirrorUpDown(), 0xDC, 0xDF},  {MirrorUpDown(), '!', 0xAD},   {MirrorUpDown(), 0x18, 0x19},
  };
  for (const Case& c : pairs) {
    EXPECT_EQ(c.table[c.a], c.b) << int(c.a);
    EXPECT_EQ(c.table[c.b], c.a) << int(c.b);
  }
  for (const MirrorTable* t : {&MirrorLeftRight(), &MirrorUpDown()}) {
    EXPECT_EQ((*t)[0], 0xFF);
    EXPECT_EQ((*t)[0xFF], 0xFF);
    EXPECT_EQ((*t)['a'], 'a');
    EXPECT_EQ((*t)[0xC4], 0xC4);  // the horizontal line looks the same both ways
  }
  // '(' is paired only in the left-right table and 0x18 only in the up-down one, so each stays put
  // in the other.
  EXPECT_EQ(MirrorUpDown()['('], '(');
  EXPECT_EQ(MirrorLeftRight()[0x18], 0x18);
}

class BlockEditsTest : public PageTest {
 protected:
  // The region mask is freed before the page fixture's teardown, so a shaped block from one test
  // cannot reach the next.
  void TearDown() override {
    FreeRegion();
    PageTest::TearDown();
  }
  static void Text(int x, int y, const std::string& s, uint8_t attr = 0x07) {
    for (size_t i = 0; i < s.size(); ++i) PutCell(x + static_cast<int>(i), y, MakeCell(static_cast<uint8_t>(s[i]), attr));
  }
  static std::string Row(int x, int y, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(GetChar(x + i, y));
    return s;
  }
};

TEST_F(BlockEditsTest, MirrorExamples) {
  struct Case {
    const char* name;
    MirrorKind kind;
    std::string rows[3];
    std::string want[3];
  };
  const Case cases[] = {
      {"horizontal reverses and mirrors", MirrorKind::Horizontal, {"(a/b)", "", ""}, {"(b\\a)", "", ""}},
      {"vertical of a box is the same box", MirrorKind::Vertical,
       {"\xDA\xC4\xBF", "\xB3 \xB3", "\xC0\xC4\xD9"}, {"\xDA\xC4\xBF", "\xB3 \xB3", "\xC0\xC4\xD9"}},
      {"vertical exchanges the rows", MirrorKind::Vertical, {"\x18", "x", "\xDC"}, {"\xDF", "x", "\x19"}},
      {"180 turns the box's half", MirrorKind::Turn180, {"\xDA\xC4", "\xB3 ", ""}, {" \xB3", "\xC4\xD9", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int w = static_cast<int>(c.rows[0].size());
    // Unused rows are left empty. The horizontal case gives h = 1 and the 180 case h = 2. The
    // width comes from the first row, so every row of a case has that length.
    const int h = c.rows[2].empty() ? (c.rows[1].empty() ? 1 : 2) : 3;
    for (int j = 0; j < h; ++j) Text(10, 5 + j, c.rows[j]);
    // The rect is inclusive, so it spans w columns from column 10 and h rows from row 5. In the
    // 180 case the top-left \xDA at (10,5) ends as \xD9 at (11,6).
    MirrorBlock(BlockRect{10, 5, 10 + w - 1, 5 + h - 1}, c.kind);
    for (int j = 0; j < h; ++j) EXPECT_EQ(Row(10, 5 + j, w), c.want[j]) << j;
  }
}

// Attribute and character move as one cell. 'b' with 0x4F goes to column 1 and 'a' with 0x1E to
// column 2.
TEST_F(BlockEditsTest, MirrorKeepsEachCellsAttributeWithItsCharacter) {
  Text(1, 3, "a", 0x1E);
  Text(2, 3, "b", 0x4F);
  MirrorBlock(BlockRect{1, 3, 2, 3}, MirrorKind::Horizontal);
  EXPECT_EQ(GetCell(1, 3), MakeCell('b', 0x4F));
  EXPECT_EQ(GetCell(2, 3), MakeCell('a', 0x1E));
}

TEST_F(BlockEditsTest, ShadeAtTheEdges) {
  struct Case {
    const char* name;
    BlockRect rect;
    int d;
    bool drawn;
    std::vector<std::pair<int, int>> shaded;  // some cells that must get the shadow
    std::vector<std::pair<int, int>> clear;   // some that must not
  };
  const Case cases[] = {
      {"right column 80: nothing", {75, 3, 80, 4}, 2, false, {}, {{80, 5}, {78, 5}}},
      {"right column 79: column 80 beside, the row below to 80", {75, 3, 79, 4}, 2, true,
       {{80, 4}, {77, 5}, {80, 5}}, {{80, 3}, {76, 5}}},
      {"left column 1: nothing", {1, 3, 5, 4}, -2, false, {}, {{1, 5}}},
      {"left column 3", {3, 3, 5, 4}, -2, true, {{1, 4}, {2, 4}, {1, 5}, {3, 5}}, {{2, 3}, {4, 5}}},
      {"bottom on the last row: nothing", {10, 23, 12, 24}, 2, false, {}, {{13, 24}, {14, 24}}},
  };
  // ShowPage(1) restores the page before each case. Cells left unshaded are expected at 0x0E.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowPage(1);
    // The shadow is the block moved d columns and one row down, minus the block. For 75..79 by
    // 3..4 with d = 2 that is (80,4) and (77..80,5). When it would pass the edge it faces, nothing
    // is drawn and the result is false.
    EXPECT_EQ(ShadeBlock(c.rect, c.d, 0x08), c.drawn);
    for (auto [x, y] : c.shaded) EXPECT_EQ(GetAttr(x, y), 0x08) << x << "," << y;
    for (auto [x, y] : c.clear) EXPECT_EQ(GetAttr(x, y), 0x0E) << x << "," << y;
  }
}

// Moved by (2,1), the diagonal (10,5),(11,6),(12,7) gives (12,6),(13,7),(14,8), and none of these
// is a block cell. The test expects false even though those cells are shaded.
TEST_F(BlockEditsTest, ShapedShadeIsTheShiftedBlockMinusTheBlock) {
  // A diagonal of three cells.
  AllocRegion(10, 5, 12, 7);
  for (int i = 0; i < 3; ++i) MarkRegionCell(10 + i, 5 + i, false, true);
  EXPECT_FALSE(ShadeBlock(BlockRect{10, 5, 12, 7}, 2, 0x08));
  for (auto [x, y] : {std::pair{12, 6}, {13, 7}, {14, 8}}) EXPECT_EQ(GetAttr(x, y), 0x08) << x << "," << y;
  EXPECT_EQ(GetAttr(11, 6), 0x0E);  // a block cell
  // (11,7) is neither a block cell nor a moved one, since it would come from (9,6).
  EXPECT_EQ(GetAttr(11, 7), 0x0E);
}

TEST_F(BlockEditsTest, CaseAndIntensityOnTheBlockCellsOnly) {
  Text(1, 3, "aB\x87\x80z", 0x07);
  AllocRegion(1, 3, 5, 3);
  // Only columns 1..4 are marked, so the 'z' in column 5 never changes.
  for (int x = 1; x <= 4; ++x) MarkRegionCell(x, 3, false, true);
  // 0x87 and 0x80 are treated as a lower and upper pair. 'I' swaps the case, so "aB" becomes "Ab".
  ChangeBlockCase(BlockRect{1, 3, 5, 3}, 'U');
  EXPECT_EQ(Row(1, 3, 5), "AB\x80\x80z");
  ChangeBlockCase(BlockRect{1, 3, 5, 3}, 'L');
  EXPECT_EQ(Row(1, 3, 5), "ab\x87\x87z");
  Text(1, 3, "aB", 0x07);
  ChangeBlockCase(BlockRect{1, 3, 5, 3}, 'I');
  EXPECT_EQ(Row(1, 3, 2), "Ab");
  // Intensity sets the 0x08 bit (0x07 to 0x0F) and clears it again. Column 5, outside the region,
  // stays 0x07.
  SetBlockIntensity(BlockRect{1, 3, 5, 3}, true);
  EXPECT_EQ(GetAttr(1, 3), 0x0F);
  EXPECT_EQ(GetAttr(5, 3), 0x07);
  SetBlockIntensity(BlockRect{1, 3, 5, 3}, false);
  EXPECT_EQ(GetAttr(1, 3), 0x07);
}

}  // namespace
