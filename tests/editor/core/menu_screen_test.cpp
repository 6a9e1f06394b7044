// Every menu, submenu and popup puts back exactly what was under it.
#include <gtest/gtest.h>

#include "common/screen_access.h"
#include "tests/editor/core/menu_test_support.h"

namespace {

using namespace menutest;

TEST(MenuScreen, EveryMenuAndPopupRestoresTheScreenExactly) {
  struct Case {
    const char* what;
    std::string keys;
  };
  // Each case ends with as many Escs as it opened levels. For example, the character set popup
  // needs two, one for the popup and one for the SCREEN menu, and "FRR" toggles pRocess twice so
  // its label ends as it began.
  const Case cases[] = {
      {"bar", kF10 + kEsc},
      {"FILE", kF10 + "F" + kEsc},
      {"COLORS", kF10 + "C" + kEsc},
      {"FRAME/FILL", kF10 + "R" + kEsc},
      {"SCREEN", kF10 + "S" + kEsc},
      {"MODES", kF10 + "M" + kEsc},
      {"FONTS", kF10 + "O" + kEsc},
      {"PAGE/ANIM", kF10 + "P" + kEsc},
      {"HELP", kF10 + "H" + kEsc},
      {"through all menus", kF10 + "F" + kRight + kRight + kRight + kRight + kRight + kRight + kRight + kRight + kLeft +
                                kEsc},
      {"LOADMODE", kF10 + "FM" + kEsc},
      {"SCREENSIZE", kF10 + "SN" + kEsc},
      {"pRocess twice", kF10 + "FRR" + kEsc},
      {"character set popup", kF10 + "SE" + kEsc + kEsc},
      {"character chart", Ext(scan::F9) + kEsc},
      {"F3 with the load dialog", Ext(scan::F3) + kEsc + kEsc},
      {"allocate page popup", kF10 + "PA" + kEsc},
  };
  EditorHarness ed;
  ed.Start();
  // TypePicture fills 22 rows, so text lies under every menu and a menu that fails to put a cell
  // back shows as a difference.
  TypePicture(ed, 22);
  ASSERT_EQ(ed.Text(1, 23, 3), "rst");  // the picture fills the rows under the menus
  const std::vector<Cell> before = Snapshot();
  // All cases run on one editor against one snapshot, so a cell that one case fails to restore
  // also fails every case after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ed.Keys(c.keys);
    EXPECT_EQ(FirstDifference(before, Snapshot()), "");
  }
}

TEST(MenuScreen, ThePullDownIsDrawnAsItsRecordSays) {
  EditorHarness ed;
  ed.Start();
  ed.Keys(kF10 + "F");
  const uint8_t frame = ColourAttr(14, gEditor.SUBMENUBG);
  // FILE: 15 wide items, twelve of them: frame from (2, 2) to (20, 15).
  const struct {
    int x, y;
    uint8_t ch;
  } corners[] = {{2, 2, 201}, {20, 2, 187}, {2, 15, 200}, {20, 15, 188}, {10, 2, 205}, {2, 8, 186}};
  for (const auto& c : corners) {
    EXPECT_EQ(GetChar(c.x, c.y), c.ch) << c.x << "," << c.y;
    EXPECT_EQ(ScreenAttrAt(c.x, c.y), frame);
  }
  const char* items[] = {"Load         F3", "Save         F2", "Pick       A-F3", "New            ",
                         "Directory      ", "Write to       ", "LoadMode       ", "Change dir     ",
                         "OS shell    A-Z", "pRocess #12:OFF", "prInt file     ", "Quit        A-X"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(ed.Text(4, 3 + i, 15), items[i]);
  // The hotkey letters in colour 13: L of Load under the bar, the rest plain.
  EXPECT_EQ(ScreenAttrAt(4, 3), ColourAttr(13, gEditor.SUBMENUHIBG));
  const struct {
    int x, y;
  } hot[] = {{4, 4}, {4, 5}, {4, 6}, {4, 7}, {4, 8}, {8, 9}, {4, 10}, {4, 11}, {5, 12}, {6, 13}, {4, 14}};
  for (const auto& h : hot) EXPECT_EQ(ScreenAttrAt(h.x, h.y), ColourAttr(13, gEditor.SUBMENUBG)) << h.x << "," << h.y;
  // Only the hotkey letter is coloured, so the letter after it has the plain item attribute.
  EXPECT_EQ(ScreenAttrAt(5, 4), SubmenuAttr());
  // One column of margin each side of the bar.
  EXPECT_EQ(ScreenAttrAt(3, 3), SubmenuAttr());
  EXPECT_EQ(ScreenAttrAt(19, 3), SubmenuAttr());
  EXPECT_EQ(ScreenAttrAt(18, 3), SubmenuHiAttr());
  ed.Keys(kEsc);
}

}  // namespace

namespace {

using namespace menutest;

TEST(MenuScreen, WithTheMenuBarOffTheSetLineComesBack) {
  EditorHarness ed;
  // With the bar turned off, row 1 shows the set line instead of the menu titles.
  ed.Start({}, [] { gEditor.MENUON = false; });
  const std::string setLine = ed.Row(1);
  ASSERT_EQ(setLine.substr(0, 10), "Charset 10");
  ed.Keys(kF10);
  // F10 still draws the bar over row 1 for as long as the menus are open.
  EXPECT_EQ(ed.Text(3, 1, 4), "FILE");
  ed.Keys("F" + kEsc);
  // Once the menus close, row 1 must hold exactly the set line it showed before.
  EXPECT_EQ(ed.Row(1), setLine);
}

}  // namespace
