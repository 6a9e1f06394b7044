// The character set popup of the SCREEN menu.
#include <gtest/gtest.h>

#include "editor/core/char_sets.h"
#include "common/editor_state.h"
#include "common/screen_access.h"
#include "tests/editor/core/menu_test_support.h"

namespace {

using namespace menutest;

TEST(CharSetPopup, ListsTheSetsUnderTheirAltKeys) {
  EditorHarness ed;
  ed.Start();
  ed.Keys(kF10 + "SE");
  EXPECT_EQ(GetChar(40, 3), 201);
  EXPECT_EQ(GetChar(70, 23), 188);
  EXPECT_EQ(ed.Text(42, 3, 23), "\xFE Change Characterset \xFE");
  for (int n = 1; n <= 10; ++n) {
    // Each set takes two rows starting at row 4, so set 1 is on row 4 and set 10 on row 22.
    const int y = 2 * n + 2;
    // n % 10 labels set 10 as A-0, the Alt-0 key that chooses it.
    EXPECT_EQ(ed.Text(42, y, 5), "A-" + std::to_string(n % 10) + ": ") << n;
    // Entries 1 to 9 sit every second column from 48; entry 0 follows at 66 and entry 10 at 68.
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(GetChar(2 * d + 46, y), CharSetTable[n][d]) << n << " " << d;
    EXPECT_EQ(GetChar(66, y), CharSetTable[n][0]);
    EXPECT_EQ(GetChar(68, y), CharSetTable[n][10]);
  }
  // The bar is on the current set (10), 29 cells from column 41.
  EXPECT_EQ(ScreenAttrAt(41, 22), SubmenuHiAttr());
  // The bar ends at column 69; column 70 keeps the plain submenu colours.
  EXPECT_EQ(ScreenAttrAt(69, 22), SubmenuHiAttr());
  EXPECT_EQ(ScreenAttrAt(70, 22), ColourAttr(gEditor.SUBMENUFG, gEditor.SUBMENUBG));
  EXPECT_EQ(ScreenAttrAt(41, 20), SubmenuAttr());
  ed.Keys(kEsc + kEsc);
}

TEST(CharSetPopup, UpAndDownWrapEnterChoosesEscKeepsTheSet) {
  struct Case {
    int start;
    std::string keys;
    int set;
  };
  const Case cases[] = {
      {10, kDown + kEnter, 1},
      {1, kUp + kEnter, 10},
      {4, kUp + kUp + kEnter, 2},
      {4, kDown + kDown + kEsc, 4},
      {7, "x" + Ext(scan::Left) + kEnter, 7},  // other keys are ignored
  };
  for (const Case& c : cases) {
    EditorHarness ed;
    // Static so the capture-less start hook can read it.
    static int start;
    start = c.start;
    // Each case gets a fresh editor whose starting set comes from DEFAULTCHARSET.
    ed.Start({}, [] { gEditor.DEFAULTCHARSET = start; });
    ed.Keys(kF10 + "SE" + c.keys);
    // Esc leaves the set as it was when the popup opened.
    EXPECT_EQ(gCharSet.CurrentCharSet, c.set) << c.start;
    ed.Keys(kEsc);  // leaves the SCREEN menu when Esc kept it open
  }
}

}  // namespace
