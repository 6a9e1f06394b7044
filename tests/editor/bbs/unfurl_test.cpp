// One row unfurled: each code of the list with a width becomes a run of X as
// wide as the board's text, and the rest of the row follows the run.
#include "editor/bbs/unfurl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every cell of a test row gets this attribute unless a test changes it, so a cell that only moved
// can be told from one UnfurlRow wrote.
constexpr uint8_t kUnfurlGrey = 0x07;
// UnfurlRow fills the end of a pulled row with this cell. Its attribute differs from the grey of
// the rows, so a blank can be told from a space that moved.
constexpr Cell kBlank = MakeCell(' ', 0x17);

// The row is always kScreenCols wide. Text longer than that is cut, and the rest of the row is
// spaces in the same attribute.
std::vector<Cell> Row(const std::string& text, uint8_t attr = kUnfurlGrey) {
  std::vector<Cell> row(kScreenCols, MakeCell(' ', attr));
  for (size_t i = 0; i < text.size() && i < row.size(); ++i) row[i] = MakeCell(static_cast<uint8_t>(text[i]), attr);
  return row;
}

// Only the characters are read, and trailing spaces are dropped. Padding and kBlank, which is also
// a space, vanish from the strings the cases compare.
std::string Text(const std::vector<Cell>& row) {
  std::string s;
  for (Cell c : row) s += static_cast<char>(CellChar(c));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

BbsCode Code(std::string code, int width, bool header = false) {
  return BbsCode{"d", std::move(code), static_cast<uint8_t>(width), header};
}

TEST(UnfurlRow, CodesBecomeRunsAsWideAsTheBoardsText) {
  struct Case {
    const char* name;
    std::vector<BbsCode> list;
    std::string row;
    std::string want;
  };
  const std::string x30(30, 'X');
  const Case cases[] = {
      {"a control code: 30 X's, the rest pushed 29 right", {Code("\x01", 30)}, "ab\x01" "cdef", "ab" + x30 + "cdef"},
      {"two characters, both reused", {Code("|U", 5)}, "a|Ub", "aXXXXXb"},
      {"a long code: the row follows the run", {Code("@USER@", 10)}, "Hi @USER@!", "Hi XXXXXXXXXX!"},
      {"text shorter than the code pulls the row left", {Code("@X1F@", 2)}, "a@X1F@b", "aXXb"},
      {"the first entry that matches wins", {Code("\x01\x0E", 3), Code("\x01", 5)}, "\x01\x0E" "a\x01" "b",
       "XXXaXXXXXb"},
      {"headings and unknown widths stay", {Code("@A@", 5, true), Code("@B@", 0)}, "@A@@B@", "@A@@B@"},
      {"an X run is not looked at again", {Code("X", 3)}, "XaX", "XXXaXXX"},
      {"a code must fit in the row", {Code("ab", 4)}, std::string(79, '.') + "a", std::string(79, '.') + "a"},
      {"several on a row", {Code("\x01", 2), Code("\x02", 0)}, "\x01-\x02-\x01", "XX-\x02-XX"},
  };
  for (const Case& c : cases) {
    std::vector<Cell> row = Row(c.row);
    // Every case here expects 0, since each run fits inside the row. Compare the last test, where
    // a run that overflows returns 1.
    EXPECT_EQ(UnfurlRow(row.data(), c.list, kBlank), 0) << c.name;
    EXPECT_EQ(Text(row), c.want) << c.name;
  }
}

// "@X1F@" is five cells and its width is 1, so the row moves four left. The dash at index 5 lands
// at 1, the 75 dashes fill 1..75, and indexes 76..79 become kBlank. Only row[0] has 0x4E, so the X
// takes the colour of the code's first cell.
TEST(UnfurlRow, TheRunTakesTheCodesColourAndThePulledRowEndsInBlanks) {
  std::vector<Cell> row = Row("@X1F@" + std::string(75, '-'));
  row[0] = MakeCell('@', 0x4E);
  UnfurlRow(row.data(), {Code("@X1F@", 1)}, kBlank);
  EXPECT_EQ(row[0], MakeCell('X', 0x4E));
  EXPECT_EQ(row[1], MakeCell('-', kUnfurlGrey));
  EXPECT_EQ(row[75], MakeCell('-', kUnfurlGrey));
  EXPECT_EQ(row[76], kBlank);
  EXPECT_EQ(row[79], kBlank);
}

// The code sits at index 70 (column 71), and a width of 30 would need columns 71..100. Only
// columns 71..80, ten cells, are written, with attribute 0x78, and the return is 1. "abc" is
// pushed off the row.
TEST(UnfurlRow, ARunThatDoesNotFitShowsToTheEndInverted) {
  std::vector<Cell> row = Row(std::string(70, '.') + "\x01" "abc");
  EXPECT_EQ(UnfurlRow(row.data(), {Code("\x01", 30)}, kBlank), 1);
  EXPECT_EQ(Text(row), std::string(70, '.') + std::string(10, 'X'));
  EXPECT_EQ(row[69], MakeCell('.', kUnfurlGrey));
  for (int x = 71; x <= 80; ++x) EXPECT_EQ(row[static_cast<size_t>(x - 1)], MakeCell('X', 0x78)) << x;
  // Exactly to the end still fits.
  row = Row(std::string(70, '.') + "\x01");
  EXPECT_EQ(UnfurlRow(row.data(), {Code("\x01", 10)}, kBlank), 0);
  EXPECT_EQ(row[79], MakeCell('X', kUnfurlGrey));
}

}  // namespace
