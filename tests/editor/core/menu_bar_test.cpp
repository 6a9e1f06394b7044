// The menu bar: where F10 opens it, moving between titles, the hotkeys, and
// the ways to close it.
#include <gtest/gtest.h>

#include "common/menu_colours.h"
#include "common/screen_access.h"
#include "editor/core/menu_bar.h"
#include "editor/core/menu_tables.h"
#include "platform/bios.h"
#include "tests/editor/core/menu_test_support.h"

namespace {

using namespace menutest;

// HighlightedTitle looks for the title that carries this attribute, and these tests read 0 from it
// as "no title highlighted", that is, the bar is closed.
uint8_t TitleAttr() { return ColourAttr(gMenuColours.titleFore, gMenuColours.titleBack); }

// A pull-down is open when its top left corner shows on the screen.
bool PullDownOpen(int title) {
  // Title numbers start at 1 and kMenus starts at 0. Both the corner character 201 and the first
  // item's text must show, so a stray frame corner alone does not count as an open pull-down.
  const PullDownMenu& m = kMenus[title - 1];
  return GetChar(m.x, m.y) == 201 && ScreenText(m.x + 2, m.y + 1, static_cast<int>(m.items[0].text.size())) ==
                                         std::string(m.items[0].text);
}

TEST(MenuBar, F10OpensTheBarAtTheTitleUsedLast) {
  EditorHarness ed;
  ed.Start();
  ed.Keys(kF10);
  EXPECT_EQ(HighlightedTitle(TitleAttr()), 1);
  // The hotkey letter of the highlighted title stays marked.
  EXPECT_EQ(ScreenAttrAt(3, 1), ColourAttr(13, gMenuColours.titleBack));
  EXPECT_EQ(ScreenAttrAt(10, 1), ColourAttr(13, gMenuColours.barBack));  // C of COLORS
  // Two Rights take the bar to title 3, and Esc closes it while LastMenuTitle keeps 3, which is
  // where the next F10 reopens.
  ed.Keys(kRight + kRight + kEsc);
  EXPECT_EQ(HighlightedTitle(TitleAttr()), 0);
  EXPECT_EQ(gMenuBar.LastMenuTitle, 3);
  ed.Keys(kF10);
  EXPECT_EQ(HighlightedTitle(TitleAttr()), 3);
  EXPECT_FALSE(PullDownOpen(3));  // F10 opens the bar only
  // F10 closes the bar again, and the next key is the editor's.
  ed.Keys(kF10 + "x");
  EXPECT_EQ(HighlightedTitle(TitleAttr()), 0);
  EXPECT_EQ(ed.Trimmed(2), "x");
}

TEST(MenuBar, LeftAndRightWrapAroundTheTitles) {
  struct Case {
    std::string keys;
    int title;
  };
  // There are eight titles, so Left from title 1 wraps to 8, and eight Rights from title 1 come
  // back round to it.
  const Case cases[] = {
      {kLeft, 8},
      {kLeft + kLeft, 7},
      {kRight, 2},
      {kRight + kRight + kRight + kRight + kRight + kRight + kRight + kRight, 1},
      {kLeft + kRight + kRight, 2},
  };
  EditorHarness ed;
  ed.Start();
  for (const Case& c : cases) {
    // Each case starts from title 1, because the bar reopens at LastMenuTitle and would otherwise
    // start where the previous case stopped.
    gMenuBar.LastMenuTitle = 1;
    ed.Keys(kF10 + c.keys);
    EXPECT_EQ(HighlightedTitle(TitleAttr()), c.title) << c.title;
    ed.Keys(kEsc);
    EXPECT_EQ(gMenuBar.LastMenuTitle, c.title);
  }
}

TEST(MenuBar, HotkeyLettersAndEnterOpenTheirPullDowns) {
  EditorHarness ed;
  ed.Start();
  // The hotkeys are listed in title order, so the letter at index t-1 belongs to title t.
  const std::string hotkeys = "fcrsmoph";  // lower case works too
  for (int t = 1; t <= kMenuTitleCount; ++t) {
    SCOPED_TRACE(t);
    ed.Keys(kF10 + hotkeys.substr(static_cast<size_t>(t - 1), 1));
    EXPECT_TRUE(PullDownOpen(t));
    EXPECT_EQ(HighlightedTitle(TitleAttr()), t);
    ed.Keys(kEsc);
    EXPECT_FALSE(PullDownOpen(t));
    EXPECT_EQ(gMenuBar.LastMenuTitle, t);
    // Enter opens the title the bar is on.
    ed.Keys(kF10 + kEnter);
    EXPECT_TRUE(PullDownOpen(t));
    ed.Keys(kEsc);
  }
}

TEST(MenuBar, EscClosesAllLevelsAndTheNextKeyIsTheEditors) {
  struct Case {
    const char* what;
    std::string keys;
  };
  const Case cases[] = {
      {"bar", kF10 + kEsc},
      {"pull-down", kF10 + "F" + kEsc},
      {"submenu LOADMODE", kF10 + "FM" + kEsc},
      {"submenu SCREENSIZE", kF10 + "SN" + kEsc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new harness per case keeps LastMenuTitle and screen state from one case out of the next.
    EditorHarness ed;
    ed.Start();
    const std::vector<Cell> before = Snapshot();
    ed.Keys(c.keys);
    // An empty FirstDifference means every cell the menus covered was put back.
    EXPECT_EQ(FirstDifference(before, Snapshot()), "");
    ed.Keys("x");
    // The "x" appearing in row 2 shows that the first key after Esc reaches the editor and is not
    // eaten by the menu.
    EXPECT_EQ(ed.Trimmed(2), "x");
  }
}

TEST(MenuBar, AltPressedAndReleasedWhileTheBarWaitsClosesIt) {
  EditorHarness ed;
  ed.Start();
  ed.Keys(kF10 + kRight);
  // Alt with a letter is a key, not a lone Alt: the bar stays.
  ed.machine().Hold(kAlt);
  // Alt together with Q arrives as one extended key, so the later release of Alt alone is not
  // taken as a lone Alt press.
  ed.machine().Key(ExtendedKey(scan::AltQ, kAlt));
  ed.machine().Pause(100);  // a person lets go of Alt a little later
  ed.machine().Hold(0);
  // WaitUntilWaiting lets the editor handle every queued event and return to waiting for input
  // before the screen is checked.
  ed.session().WaitUntilWaiting();
  EXPECT_EQ(HighlightedTitle(TitleAttr()), 2);
  // A press of Alt with nothing else before its release closes the bar, and the title it was on
  // stays in LastMenuTitle.
  ed.machine().Hold(kAlt);
  ed.machine().Hold(0);
  ed.session().WaitUntilWaiting();
  EXPECT_EQ(HighlightedTitle(TitleAttr()), 0);
  EXPECT_EQ(gMenuBar.LastMenuTitle, 2);
  ed.Keys("x");
  EXPECT_EQ(ed.Trimmed(2), "x");
}

TEST(MenuBar, TheAltShortcutOpensTheBar) {
  EditorHarness ed;
  ed.Start();
  // On a fresh editor a lone Alt press and release opens the bar at title 1, just as F10 does.
  ed.machine().Hold(kAlt);
  ed.machine().Hold(0);
  ed.session().WaitUntilWaiting();
  EXPECT_EQ(HighlightedTitle(TitleAttr()), 1);
  ed.Keys(kEsc);
  EXPECT_EQ(HighlightedTitle(TitleAttr()), 0);
}

TEST(MenuPullDown, LeftAndRightOpenTheNeighbouringMenuAtOnce) {
  struct Case {
    std::string keys;
    int open;
  };
  // Left and Right from an open pull-down wrap just as the bar does: from FILE, Left opens 8, and
  // from HELP, Right opens 1.
  const Case cases[] = {
      {"F" + kRight, 2},
      {"F" + kLeft, 8},
      {"H" + kRight, 1},
      {"F" + kRight + kRight + kLeft, 2},
  };
  for (const Case& c : cases) {
    EditorHarness ed;
    ed.Start();
    const std::vector<Cell> before = Snapshot();
    ed.Keys(kF10 + c.keys);
    SCOPED_TRACE(c.open);
    // Every title is checked, so the old pull-down must be gone once its neighbour opens.
    for (int t = 1; t <= kMenuTitleCount; ++t) EXPECT_EQ(PullDownOpen(t), t == c.open) << t;
    EXPECT_EQ(HighlightedTitle(TitleAttr()), c.open);
    ed.Keys(kEsc);
    EXPECT_EQ(FirstDifference(before, Snapshot()), "");
    EXPECT_EQ(gMenuBar.LastMenuTitle, c.open);
  }
}

TEST(MenuPullDown, LeftAndRightDoNothingInASubmenu) {
  EditorHarness ed;
  ed.Start();
  ed.Keys(kF10 + "FM" + kRight + kLeft + kRight);
  // The LoadMode frame corner and its first item "Ansi" are still shown, so the arrows neither
  // closed the submenu nor moved on to the next title.
  EXPECT_EQ(GetChar(kLoadModeMenu.x, kLoadModeMenu.y), 201);
  EXPECT_EQ(ed.Text(kLoadModeMenu.x + 2, kLoadModeMenu.y + 1, 4), "Ansi");
  EXPECT_TRUE(PullDownOpen(1));
  EXPECT_FALSE(PullDownOpen(2));
  ed.Keys(kEsc);
  EXPECT_FALSE(PullDownOpen(1));
}

TEST(MenuPullDown, F3OpensFileAtLoadAndTheMenuWaitsWhenTheDialogIsCancelled) {
  EditorHarness ed;
  ed.Start();
  const std::vector<Cell> before = Snapshot();
  // F3 from the editor goes straight to the Load dialog without the bar being opened first.
  ed.Key(scan::F3);
  EXPECT_NE(ed.Row(4).find("Load File"), std::string::npos);
  ed.Keys(kEsc);
  EXPECT_TRUE(PullDownOpen(1));
  // Column 5 is used because column 4 holds the hotkey letter, which has its own colour. Row 3 is
  // the first item, so the bar is on Load.
  EXPECT_EQ(ScreenAttrAt(5, 3), SubmenuHiAttr());  // "Load" highlighted
  ed.Keys(kDown);
  EXPECT_EQ(ScreenAttrAt(5, 3), SubmenuAttr());
  EXPECT_EQ(ScreenAttrAt(5, 4), SubmenuHiAttr());
  ed.Keys(kEsc);
  EXPECT_EQ(FirstDifference(before, Snapshot()), "");
  // Alt-F3 opens it at Pick.
  ed.Key(scan::AltF1 + 2);
  ed.Keys(kEsc);
  EXPECT_TRUE(PullDownOpen(1));
  // Row 5 is the third item of FILE, which is Pick.
  EXPECT_EQ(ScreenAttrAt(5, 5), SubmenuHiAttr());
  ed.Keys(kEsc);
  EXPECT_EQ(FirstDifference(before, Snapshot()), "");
}

TEST(MenuPullDown, UpAndDownWrapAndTheLastModesItemIsReachedByArrowsOnly) {
  EditorHarness ed;
  ed.Start();
  ed.Keys(kF10 + "M" + kUp);
  const PullDownMenu& modes = kMenus[4];
  // Up from the first item wraps to the last, the 13th row of MODES, which has no hotkey and so
  // can only be reached with the arrows.
  EXPECT_EQ(ed.Text(modes.x + 2, modes.y + 13, 18), "Record Macro    F6");
  EXPECT_EQ(ScreenAttrAt(modes.x + 3, modes.y + 13), SubmenuHiAttr());
  ed.Keys(kDown);
  // Down from the last item wraps back to the first row.
  EXPECT_EQ(ScreenAttrAt(modes.x + 3, modes.y + 1), SubmenuHiAttr());
  ed.Keys(kEsc);
}

}  // namespace
