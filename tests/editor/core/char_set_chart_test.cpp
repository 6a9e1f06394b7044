// The character chart (F9): the grid of all 256 codes and what the editing
// loop types from it.
#include <gtest/gtest.h>

#include "editor/core/ascii_chart.h"
#include "common/editor_state.h"
#include "common/screen_access.h"
#include "tests/editor/core/menu_test_support.h"

namespace {

using namespace menutest;

TEST(CharChart, ShowsAllCodesWithCodeZeroTopLeftAndTheValueLine) {
  EditorHarness ed;
  ed.Start();
  ed.Key(scan::F9);
  EXPECT_EQ(ed.Text(7, 4, 14), "\xFE ASCIICHART \xFE");
  for (int r = 1; r <= 16; ++r)
    for (int c = 1; c <= 16; ++c) EXPECT_EQ(GetChar(3 * c + 5, r + 5), 16 * (r - 1) + (c - 1));
  EXPECT_EQ(GetChar(8, 6), 0);
  EXPECT_EQ(GetChar(53, 21), 255);
  EXPECT_EQ(ed.Text(35, 23, 19), "\xFE Asciivalue:   0 \xFE");
  // The highlight covers the three cells of the grid column.
  EXPECT_EQ(ScreenAttrAt(7, 6), SubmenuHiAttr());
  EXPECT_EQ(ScreenAttrAt(9, 6), SubmenuHiAttr());
  EXPECT_EQ(ScreenAttrAt(10, 6), SubmenuAttr());
  ed.Keys(kDown + kRight);
  EXPECT_EQ(ed.Text(35, 23, 19), "\xFE Asciivalue:  17 \xFE");
  EXPECT_EQ(ScreenAttrAt(11, 7), SubmenuHiAttr());
  ed.Keys(kEsc);
}

TEST(CharChart, EnterTypesTheChosenCodeAndEscTypesNothing) {
  struct Case {
    std::string keys;
    int code;  // -1: nothing typed
  };
  const Case cases[] = {
      {kDown + kDown + kDown + kDown + kRight + kEnter, 0x41},  // row 5, column 2
      {kEnter, 0},
      {kLeft + kEnter, 255},           // wraps to the bottom right
      {kRight + kUp + kEnter, 0xF0},   // up from the first row: last row, previous column
      {kUp + kEnter, 255},
      {kRight + kLeft + kLeft + kEnter, 255},
      {kEsc, -1},
      {"A" + kEnter, 0},  // letters do nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EditorHarness ed;
    ed.Start({}, [] { gEditor.INVERTUNDERCURSOR = false; });
    const std::vector<Cell> before = Snapshot();
    ed.Key(scan::F9);
    ed.Keys(c.keys);
    if (c.code < 0) {
      EXPECT_EQ(FirstDifference(before, Snapshot()), "");
      EXPECT_EQ(ed.CursorCol(), 1);
    } else {
      EXPECT_EQ(GetChar(1, 2), c.code);
      EXPECT_EQ(GetAttr(1, 2), CurrentAttr());
      EXPECT_EQ(ed.CursorCol(), 2);
      EXPECT_EQ(FirstDifferenceInRows(before, Snapshot(), 3, 24), "");
    }
  }
}

TEST(CharChart, CanStartAtAGivenCode) {
  HeadlessSession session;
  static uint8_t code;
  static bool chosen;
  code = 0x41;
  session.Start([] {
    chosen = AsciiChart(code, true);
    return 0;
  });
  EXPECT_EQ(ScreenText(35, 23, 19), "\xFE Asciivalue:  65 \xFE");
  session.Type("\r");
  EXPECT_TRUE(chosen);
  EXPECT_EQ(code, 0x41);
}

}  // namespace
