// The enclosed-area fill on a grid of cells: which cells a fill from a
// start cell reaches and what it writes, for the three modes.
#include "editor/blocks/border_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Every picture cell is grey except '*', which already has the fill attribute, so it matches the
// fill in attribute.
constexpr uint8_t kGrey = 0x07, kFillAttr = 0x1E;

// A picture drawn in text: '-' '|' '+' are single-line box characters,
// '#' a full block, '.' a shade, '*' a cell already in the fill colours;
// everything else is itself in grey.
std::vector<Cell> BorderGrid(const std::vector<std::string>& rows) {
  // Cells are laid out row by row. The tests take the width from the first row, so every row of a
  // picture must be the same length.
  std::vector<Cell> cells;
  for (const std::string& row : rows)
    for (char ch : row) {
      switch (ch) {
        // All of these codes lie in 0xB0..0xDF, so by IsBorderChar they act as walls. '.' maps to
        // 0xB0, the lowest of them.
        case '-': cells.push_back(MakeCell(0xC4, kGrey)); break;
        case '|': cells.push_back(MakeCell(0xB3, kGrey)); break;
        case '+': cells.push_back(MakeCell(0xC5, kGrey)); break;
        case '#': cells.push_back(MakeCell(0xDB, kGrey)); break;
        case '.': cells.push_back(MakeCell(0xB0, kGrey)); break;
        case '*': cells.push_back(MakeCell(' ', kFillAttr)); break;
        default: cells.push_back(MakeCell(static_cast<uint8_t>(ch), kGrey));
      }
    }
  return cells;
}

// Each cell as 'f' when the fill wrote it, else '.'.
std::vector<std::string> Changed(const std::vector<Cell>& before, const std::vector<Cell>& after, int w) {
  std::vector<std::string> rows;
  for (size_t i = 0; i < after.size(); ++i) {
    if (i % static_cast<size_t>(w) == 0) rows.emplace_back();
    rows.back() += before[i] != after[i] ? 'f' : '.';
  }
  return rows;
}

// The number of 'f' marks in changed must also equal the count that FloodFillGrid returns.
struct FloodCase {
  const char* what;
  std::vector<std::string> picture;
  int x, y;  // the start cell, 0-based
  FillSpec fill;
  std::vector<std::string> changed;
};

TEST(FloodFillGrid, FillsTheAreaTheBorderCharactersEnclose) {
  // Mode 'B' writes character 0xB1 with kFillAttr. 0xB1 is itself a border code.
  const FillSpec both{'B', 0xB1, kFillAttr};
  // The fill moves only to the four neighbours. It stops at walls and at cells the mode already
  // counts as filled. Mode 'A' compares attributes, mode 'C' compares characters, and mode 'B'
  // stops only where both match. In the "both" case, '*' is a space in kFillAttr, identical to the
  // fill, so the fill cannot pass it to reach the second 'x'.
  const FloodCase cases[] = {
      {"inside a closed box only the inside; the lines stay",
       {"        ", " +---+  ", " |ab | x", " +---+  ", "        "},
       2, 2, both,
       {"........", "........", "..fff...", "........", "........"}},
      {"outside any box everything but the walls",
       {"      ", " +--+ ", " |  | ", " +--+ ", "      "},
       0, 0, both,
       {"ffffff", "f....f", "f....f", "f....f", "ffffff"}},
      {"block and shade characters are walls too; the fill goes round corners",
       {"a#b", "a#b", "a.b", "aaa"},
       0, 0, both,
       {"f.f", "f.f", "f.f", "fff"}},
      {"a gap in the box lets the fill out",
       {"     ", " +-+ ", " |   ", " +-+ ", "     "},
       2, 2, both,
       {"fffff", "f...f", "f.fff", "f...f", "fffff"}},
      {"no diagonal steps",
       {"a|", "-b"},
       0, 0, both,
       {"f.", ".."}},
      {"attribute mode stops at cells already in the fill colours",
       {"ab*cd", "**ef*", "gh*ij"},
       0, 0, FillSpec{'A', 0, kFillAttr},
       {"ff...", ".....", "....."}},
      {"character mode passes coloured cells and stops at the fill character",
       {"ab*xcd", "xxxxxx", "ef*xgh"},
       0, 0, FillSpec{'C', 'x', kFillAttr},
       {"fff...", "......", "......"}},
      {"both: a cell differing in either part is filled",
       {"x*xy", "****"},
       0, 0, FillSpec{'B', ' ', kFillAttr},
       {"f...", "...."}},
      {"a start cell on a wall fills nothing",
       {"a|b"}, 1, 0, both, {"..."}},
      {"a start cell that already looks like the fill fills nothing",
       {"**a"}, 0, 0, FillSpec{'A', 0, kFillAttr}, {"..."}},
  };
  // The width comes from the first picture row. The start coordinates are 0-based cell positions
  // in the grid.
  for (const FloodCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int w = static_cast<int>(c.picture[0].size()), h = static_cast<int>(c.picture.size());
    const std::vector<Cell> before = BorderGrid(c.picture);
    std::vector<Cell> after = before;
    const int n = FloodFillGrid(after, w, h, c.x, c.y, c.fill);
    EXPECT_EQ(Changed(before, after, w), c.changed);
    // Counts the 'f' marks so the return value is checked against the cells that actually changed.
    int expected = 0;
    for (const std::string& row : c.changed) expected += static_cast<int>(std::count(row.begin(), row.end(), 'f'));
    EXPECT_EQ(n, expected);
  }
}

// Starting at (1, 1) reaches all four cells of the 2 × 2 grid, so the return value is 4 in every
// mode.
TEST(FloodFillGrid, WritesWhatItsModeSays) {
  struct WriteCase {
    uint8_t mode;
    Cell expected;  // for a grey 'a'
  };
  const WriteCase cases[] = {
      {'A', MakeCell('a', kFillAttr)},
      {'C', MakeCell('z', kGrey)},
      {'B', MakeCell('z', kFillAttr)},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.mode);
    std::vector<Cell> cells = BorderGrid({"aa", "aa"});
    EXPECT_EQ(FloodFillGrid(cells, 2, 2, 1, 1, FillSpec{c.mode, 'z', kFillAttr}), 4);
    // 'A' keeps the character, 'C' keeps the grey attribute, and 'B' replaces both.
    for (Cell cell : cells) EXPECT_EQ(cell, c.expected);
  }
}

TEST(FloodFillGrid, TheFillCharacterMayItselfBeAWall) {
  // A shade written by the fill no longer qualifies, so the fill ends.
  std::vector<Cell> cells = BorderGrid({"abc", "def"});
  // All 6 cells are written. Turning each cell into a wall as it is filled does not cut off the
  // cells still waiting to be filled.
  EXPECT_EQ(FloodFillGrid(cells, 3, 2, 0, 0, FillSpec{'C', 0xB1, kGrey}), 6);
  for (Cell cell : cells) EXPECT_EQ(cell, MakeCell(0xB1, kGrey));
}

TEST(BorderCharacters, AreTheCodesB0ToDF) {
  // Checks all 256 byte values: exactly the 48 codes from 0xB0 to 0xDF inclusive are walls.
  for (int ch = 0; ch < 256; ++ch) EXPECT_EQ(IsBorderChar(static_cast<uint8_t>(ch)), ch >= 0xB0 && ch <= 0xDF) << ch;
}

}  // namespace
