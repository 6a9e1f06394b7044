// What the items of the pull-down menus do: the commands they hand to the
// editing loop, the toggles, the submenus, and the commands that run once
// the menus have closed.
#include <gtest/gtest.h>

#include <fstream>

#include "editor/core/char_sets.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "editor/core/menu_runner.h"
#include "editor/core/menu_tables.h"
#include "editor/core/page_store.h"
#include "editor/core/pending_command.h"
#include "platform/bios.h"
#include "tests/editor/core/menu_test_support.h"
#include "editor/core/screen_mode.h"
#include "editor/core/process12.h"

namespace {

using namespace menutest;

TEST(MenuItems, HandTheSameCommandAsTheirShortcut) {
  struct Case {
    const char* keys;  // title hotkey, then the item's
    uint8_t scan;
    CommandId command;
  };
  // Each case gives the title hotkey and the item letter, then the scan code of the shortcut
  // printed beside that item. Both must run the same command.
  const Case cases[] = {
      {"FQ", scan::AltX, CommandId::Quit},
      {"CA", scan::AltA, CommandId::AdaptColour},
      {"CE", scan::AltE, CommandId::ExchangeAttribute},
      {"CG", scan::AltG, CommandId::TakeCursorColours},
      {"RO", scan::AltO, CommandId::Frame},
      {"SC", scan::AltC, CommandId::CentreLine},
      {"SR", scan::AltR, CommandId::RightAdjust},
      {"SL", scan::AltL, CommandId::LeftAdjust},
      {"SW", scan::AltW, CommandId::ScrollMode},
      {"SA", scan::F9, CommandId::CharChart},
      {"MD", scan::AltD, CommandId::DrawMode},
      {"MP", scan::AltP, CommandId::PaintMode},
      {"MK", scan::AltK, CommandId::BlockMenu},
      {"MS", scan::AltS, CommandId::BbsCodes},
      {"OO", scan::AltN, CommandId::FontMode},
      {"HH", scan::AltH, CommandId::Help},
  };
  EditorHarness ed;
  ed.Start({}, [] {
    // The setup passed to Start records the listed commands, and each run of one is then read back
    // from gRanCommands.
    RecordCommands<CommandId::Quit, CommandId::AdaptColour, CommandId::ExchangeAttribute,
                   CommandId::TakeCursorColours, CommandId::Frame, CommandId::CentreLine, CommandId::RightAdjust,
                   CommandId::LeftAdjust, CommandId::ScrollMode, CommandId::CharChart, CommandId::DrawMode,
                   CommandId::PaintMode, CommandId::BlockMenu, CommandId::BbsCodes, CommandId::FontMode,
                   CommandId::Help>();
  });
  const std::vector<Cell> before = Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // gRanCommands keeps growing across cases, so it is cleared before each menu run and again
    // before each shortcut.
    gRanCommands.clear();
    ed.Keys(kF10 + c.keys);
    ASSERT_EQ(gRanCommands.size(), 1u);
    EXPECT_EQ(gRanCommands[0], c.command);
    // No pending command is left over, so the item's command ran at once rather than waiting.
    EXPECT_FALSE(HasPendingCommand());
    // All levels closed before the command ran.
    EXPECT_EQ(FirstDifference(before, Snapshot()), "");
    // The shortcut itself reaches the same command.
    gRanCommands.clear();
    ed.Key(c.scan);
    ASSERT_EQ(gRanCommands.size(), 1u);
    EXPECT_EQ(gRanCommands[0], c.command);
  }
}

TEST(MenuItems, TogglesTakeEffectAndCloseTheMenu) {
  struct Case {
    const char* keys;
    bool (*state)();
  };
  // Each state getter is read before and after. Running the same item twice must flip the state
  // and then flip it back.
  const Case cases[] = {
      {"MI", [] { return gEditor.INSERT; }},
      {"MA", [] { return ShiftState(kScrollLock); }},
      {"CI", [] { return gEditor.INVERTUNDERCURSOR; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EditorHarness ed;
    ed.Start();
    const bool was = c.state();
    ed.Keys(kF10 + c.keys);
    EXPECT_EQ(c.state(), !was);
    EXPECT_EQ(GetChar(kMenus[0].x, kMenus[0].y), ' ');  // nothing left open
    ed.Keys(kF10 + c.keys);
    EXPECT_EQ(c.state(), was);
  }
}

TEST(MenuItems, AllCharsMakesEscTypeACharacter) {
  EditorHarness ed;
  ed.Start();
  // Once All Chars is on, Esc no longer closes anything: it is typed as the character 0x1B into
  // row 2.
  ed.Keys(kF10 + "MA" + kEsc);
  EXPECT_EQ(ed.Trimmed(2), "\x1B");
}

TEST(MenuItems, Process12ShowsItsStateAndTheMenuStaysOpen) {
  EditorHarness ed;
  ed.Start();
  const PullDownMenu& file = kMenus[0];
  ed.Keys(kF10 + "F");
  // The item is the 10th row of FILE, and its label keeps 15 characters wide whether it shows OFF
  // or " ON".
  EXPECT_EQ(ed.Text(file.x + 2, file.y + 10, 15), "pRocess #12:OFF");
  ed.Keys("r");
  EXPECT_TRUE(gProcess12.Process12);
  EXPECT_EQ(ed.Text(file.x + 2, file.y + 10, 15), "pRocess #12: ON");
  // The R of pRocess is the item's second letter, at x+3. It keeps the hotkey colour 13 but on the
  // highlight background.
  EXPECT_EQ(ScreenAttrAt(file.x + 3, file.y + 10), ColourAttr(13, gEditor.SUBMENUHIBG));  // the R, under the bar
  // Enter on the same item toggles it again, and the pull-down stays open.
  ed.Keys(kEnter);
  EXPECT_FALSE(gProcess12.Process12);
  EXPECT_EQ(ed.Text(file.x + 2, file.y + 10, 15), "pRocess #12:OFF");
  ed.Keys(kEsc);
  // After Esc the label is gone, so the pull-down has closed.
  EXPECT_NE(ed.Text(file.x + 2, file.y + 10, 7), "pRocess");
}

TEST(MenuItems, LoadModeSubmenuStartsOnTheCurrentModeAndAnyAnswerClosesAll) {
  struct Case {
    std::string keys;
    int mode;
  };
  const Case cases[] = {
      {"A", 0}, {"v", 1}, {"S", 2}, {"U", 3}, {kEnter, 3}, {kUp + kEnter, 2}, {kDown + kEnter, 0}, {kEsc, 3},
  };
  for (const Case& c : cases) {
    EditorHarness ed;
    ed.Start();
    const std::vector<Cell> before = Snapshot();
    ed.Keys(kF10 + "FM");
    // aUto (the default) is preselected.
    EXPECT_EQ(ScreenAttrAt(kLoadModeMenu.x + 2, kLoadModeMenu.y + 4), SubmenuHiAttr());
    ed.Keys(c.keys);
    EXPECT_EQ(gEditor.LOADMODE, c.mode) << c.mode;
    // Rows 1 to 24 must come back unchanged, and row 25 is left out of the comparison.
    EXPECT_EQ(FirstDifferenceInRows(before, Snapshot(), 1, 24), "");
  }
}

}  // namespace

namespace {

using namespace menutest;

TEST(MenuItems, ScreenSizeSubmenuSwitchesOnlyToTheOtherModeAndFiveChangesNothing) {
  struct Case {
    std::string keys;
    CommandId deferred;
  };
  // The editor starts with 25 lines (ScreenMode 0). Choosing 43/50 lines by '4' or by Down then
  // Enter defers SwitchScreenMode. Choosing the current mode, the empty third entry or Esc defers
  // nothing.
  const Case cases[] = {
      {"4", CommandId::SwitchScreenMode},
      {kDown + kEnter, CommandId::SwitchScreenMode},
      {"2", CommandId::None},  // already 25 lines
      {kEnter, CommandId::None},
      {"5", CommandId::None},  // the empty third entry
      {kEsc, CommandId::None},
  };
  for (const Case& c : cases) {
    EditorHarness ed;
    // The switch itself is left out: only what the submenu hands on counts.
    ed.Start({}, [] { RegisterCommand({CommandId::SwitchScreenMode, [](CommandArg&) { return true; }}); });
    const std::vector<Cell> before = Snapshot();
    ed.Keys(kF10 + "SN");
    // "43/50 lines" is the submenu's second row.
    EXPECT_EQ(ed.Text(kScreenSizeMenu.x + 2, kScreenSizeMenu.y + 2, 11), "43/50 lines");
    ed.Keys(c.keys);
    EXPECT_EQ(gMenuRun.deferred, c.deferred);
    EXPECT_EQ(gScreenMode.ScreenMode, 0);
    EXPECT_EQ(FirstDifference(before, Snapshot()), "");
    ed.Keys("x");
    EXPECT_EQ(ed.Trimmed(2), "x");
  }
}

TEST(MenuItems, DeferredActionsAreSetByTheirItems) {
  struct Case {
    std::string keys;
    CommandId deferred;
  };
  // Every item here leaves its command in gMenuRun.deferred. The same harness runs all cases in
  // turn, and each case overwrites the previous value.
  const Case cases[] = {
      {"FS" + kEsc, CommandId::Save},  // Esc leaves the save options
      {"FW" + kEsc, CommandId::WriteTo},
      {"RF", CommandId::FrameScreen},
      {"RR", CommandId::FrameText},
      {"M" + kUp + kEnter, CommandId::RecordMacro},
      {"MH", CommandId::ShowSolidSpaces},
      {"MM", CommandId::RemoveSolidSpaces},
      {"OV", CommandId::ViewFont},
      {"OR", CommandId::RemoveCharacter},
      {"PM", CommandId::AnimationMode},
      {"PV", CommandId::ViewAnimation},
  };
  EditorHarness ed;
  // The deferred commands that exist are left out: only their ids count.
  ed.Start({}, [] {
    // These stubs do nothing, so each deferred run leaves the screen as the snapshot holds it.
    for (CommandId id : {CommandId::ShowSolidSpaces, CommandId::RemoveSolidSpaces, CommandId::FrameScreen,
                         CommandId::FrameText, CommandId::AnimationMode, CommandId::ViewAnimation,
                         CommandId::ViewFont, CommandId::RemoveCharacter, CommandId::RecordMacro})
      RegisterCommand({id, [](CommandArg&) { return true; }});
  });
  const std::vector<Cell> before = Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ed.Keys(kF10 + c.keys);
    EXPECT_EQ(gMenuRun.deferred, c.deferred);
    EXPECT_EQ(FirstDifferenceInRows(before, Snapshot(), 1, 24), "");
  }
  // Write to makes the save start on the file name.
  EXPECT_TRUE(gPages.CurrentFile.NameUnconfirmed);
}

TEST(MenuItems, DialogsThatAreCancelledKeepTheMenuOpen) {
  struct Case {
    std::string keys;
    const char* shows;  // a text of the dialog, or "" when it has none yet
    int row;
  };
  // An empty shows means the item opens no dialog yet, so no Esc is sent for one. A row of 0 means
  // the text may appear on any row.
  const Case cases[] = {
      {"FL", "Load File", 4},
      {"FP", "Pick File", 0},
      {"FD", "Enter Directorymask", 11},
      {"FC", "Change Directory", 0},
      {"FI", "PRINT FILE", 4},
      {"FO", "", 0},
      {"CF", "CHOOSE FOREGROUND: ", 25},
      {"CB", "CHOOSE BACKGROUND: ", 25},
      {"CD", "CHOOSE BACKGROUND: ", 25},
      {"OC", "", 0},
      {"PR", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EditorHarness ed;
    ed.Start();
    const std::vector<Cell> before = Snapshot();
    ed.Keys(kF10 + c.keys);
    if (*c.shows != 0) {
      std::string screen;
      // All 25 rows are joined into one string so the dialog text is found wherever it is drawn.
      for (int y = 1; y <= 25; ++y) screen += ed.Row(y);
      EXPECT_NE(screen.find(c.shows), std::string::npos);
      if (c.row != 0) {
        EXPECT_NE(ed.Row(c.row).find(c.shows), std::string::npos);
      }
      ed.Keys(kEsc);
    }
    // "FCRSMOPH" is the title order, so the position of the first key picks the pull-down that
    // must still be open after the dialog is cancelled.
    const PullDownMenu& m = kMenus[std::string("FCRSMOPH").find(c.keys[0])];
    EXPECT_EQ(GetChar(m.x, m.y), 201);
    ed.Keys(kEsc);
    EXPECT_EQ(FirstDifference(before, Snapshot()), "");
  }
}

TEST(MenuItems, LineCommandsWorkOnThePictureOnceTheMenuHasGone) {
  // Text under the SCREEN menu's area: the menu must not become part of it.
  EditorHarness ed;
  ed.Start();
  ed.ToColumn(35);
  // The three words are typed at column 35 on rows 2, 3 and 4. The two Ups then put the cursor on
  // row 2 for the line commands.
  ed.Keys("one" + kDown + Ext(scan::Home));
  ed.ToColumn(35);
  ed.Keys("two" + kDown + Ext(scan::Home));
  ed.ToColumn(35);
  ed.Keys("three" + kUp + kUp);
  // The "SY" item deletes row 2, so "two" and "three" move up one row and row 4 is left empty.
  ed.Keys(kF10 + "SY");
  EXPECT_EQ(ed.Text(35, 2, 5), "two  ");
  EXPECT_EQ(ed.Text(35, 3, 5), "three");
  EXPECT_EQ(ed.Trimmed(4), "");
  EXPECT_EQ(ed.CursorRow(), 2);
  // The "SI" item inserts an empty row 2 and pushes the other two rows back down.
  ed.Keys(kF10 + "SI");
  EXPECT_EQ(ed.Trimmed(2), "");
  EXPECT_EQ(ed.Text(35, 3, 5), "two  ");
  EXPECT_EQ(ed.Text(35, 4, 5), "three");
  // The page holds the same as the screen.
  StorePage(gPages.CurrentPage);
  EXPECT_EQ(CellChar(GetPageCell(35, 2, gPages.CurrentPage)), 't');
  EXPECT_EQ(CellChar(GetPageCell(31, 2, gPages.CurrentPage)), ' ');
}

TEST(MenuItems, SaveUndoAndUndo) {
  EditorHarness ed;
  ed.Start();
  ed.Keys("abc");
  // The "MV" item saves the undo state after "abc", so the "MU" item takes away only the "x".
  ed.Keys(kF10 + "MV");
  ed.Keys("x");
  EXPECT_EQ(ed.Trimmed(2), "abcx");
  ed.Keys(kF10 + "MU");
  EXPECT_EQ(ed.Trimmed(2), "abc");
}

TEST(MenuItems, NewEmptiesThePageAfterTheSaveQuestion) {
  EditorHarness ed;
  ed.Start();
  ed.Keys("abc" + kDown);
  ed.Keys(kF10 + "FN");
  // The page has changed, so New asks on row 25 first; 'n' declines saving.
  EXPECT_NE(ed.Row(25).find("This file has been modified"), std::string::npos);
  ed.Keys("n");
  EXPECT_EQ(ed.Trimmed(2), "");
  // After New the change counter is 0 and the cursor is at column 1 of row 2, where the editing
  // area starts below the bar.
  EXPECT_EQ(gPages.Changes, 0);
  EXPECT_EQ(ed.CursorCol(), 1);
  EXPECT_EQ(ed.CursorRow(), 2);
}

// "ClrScr S-BS" names its key: it asks as Shift-Backspace does, and the
// emptied page comes back with Undo.
TEST(MenuItems, ClrScrAsksAndEmptiesThePageUndoably) {
  EditorHarness ed;
  ed.Start();
  ed.Keys("abc" + kDown);
  ed.Keys(kF10 + "SS");
  EXPECT_NE(ed.Row(25).find("CLEAR SCREEN - Are you sure (y/N) ?"), std::string::npos);
  ed.Keys("y");
  EXPECT_EQ(ed.Trimmed(2), "");
  EXPECT_EQ(ed.CursorCol(), 1);
  EXPECT_EQ(ed.CursorRow(), 2);
  // After the confirmed clear, Esc brings back the emptied "abc".
  ed.Keys(kEsc);
  EXPECT_EQ(ed.Trimmed(2), "abc");
}

TEST(MenuItems, AllocateAndDeallocatePage) {
  EditorHarness ed;
  ed.Start();
  ed.Keys(kF10 + "PA");
  EXPECT_NE(ed.Row(5).find("How many lines"), std::string::npos);
  // Enter accepts the offered line count, and the space that follows dismisses the confirmation.
  ed.Keys(kEnter);
  EXPECT_NE(ed.Row(5).find("OK, The page is allocated as"), std::string::npos);
  ed.Keys(" ");
  // The new page is number 2 and gets DEFAULTLINESPERPAGE lines, and the PAGE/ANIM pull-down
  // (kMenus[6]) has closed.
  EXPECT_EQ(PageRec(2).Lines, gEditor.DEFAULTLINESPERPAGE);
  EXPECT_EQ(GetChar(kMenus[6].x, kMenus[6].y), ' ');
  ed.Keys(kF10 + "PD");
  EXPECT_NE(ed.Row(6).find("Deallocate to which page"), std::string::npos);
  ed.Keys("2");
  // Deallocating page 2 sets its line count back to 0.
  EXPECT_EQ(PageRec(2).Lines, 0);
}

TEST(MenuItems, SetCharSetClosesTheMenuOnlyWhenASetWasChosen) {
  EditorHarness ed;
  ed.Start();
  ed.Keys(kF10 + "SE");
  EXPECT_NE(ed.Row(3).find("Change Characterset"), std::string::npos);
  // Leaving the popup with Esc returns to the SCREEN menu with the character set still 10.
  ed.Keys(kEsc);  // back in the SCREEN menu
  EXPECT_EQ(GetChar(kMenus[3].x, kMenus[3].y), 201);
  EXPECT_EQ(gCharSet.CurrentCharSet, 10);
  // Choosing a set with Down then Enter changes the set and also closes the SCREEN menu.
  ed.Keys("E" + kDown + kEnter);
  EXPECT_EQ(gCharSet.CurrentCharSet, 1);
  EXPECT_EQ(GetChar(kMenus[3].x, kMenus[3].y), ' ');
}

}  // namespace

namespace {

using namespace menutest;

TEST(MenuItems, ALoadChosenInTheDialogRunsOnceTheMenusHaveClosed) {
  EditorHarness ed;
  ed.Start();
  const std::string path = ed.home() + "/pic.ans";
  // The file holds plain text with no newline, so loading it should put that text in row 2.
  std::ofstream(path, std::ios::binary) << "hi there";
  ed.Key(scan::F3);
  ed.Keys(path + kEnter);
  EXPECT_EQ(ed.Trimmed(2), "hi there");
  // The file name is kept without its directory and without its .ans extension.
  EXPECT_EQ(gPages.CurrentFile.Name, "pic");
  EXPECT_EQ(ed.CursorCol(), 1);
  EXPECT_EQ(ed.CursorRow(), 2);
  // Column 2 of row 3 lies on the left edge of the FILE frame, so a blank there shows the frame
  // was taken down before the load drew.
  EXPECT_EQ(ed.Text(2, 3, 1), " ");  // no menu left behind

  // With a changed page the save question comes first; Esc cancels the load.
  ed.Keys(Ext(scan::CtrlEnd) + "x");
  ed.Key(scan::F3);
  ed.Keys(path + kEnter);
  EXPECT_NE(ed.Row(25).find("This file has been modified"), std::string::npos);
  // Esc on the save question cancels the whole load, so the page and cursor stay as they were.
  ed.Keys(kEsc);
  EXPECT_EQ(ed.Trimmed(24), "x");
  EXPECT_EQ(ed.CursorRow(), 24);
  EXPECT_EQ(ed.CursorCol(), 2);
}

}  // namespace

namespace {

using namespace menutest;

TEST(MenuItems, ACancelledFillPromptFillsNothing) {
  EditorHarness ed;
  ed.Start({}, [] { RecordCommands<CommandId::BorderFill, CommandId::FillScreen>(); });
  const std::vector<Cell> before = Snapshot();
  // Both fill items share one harness and the snapshot taken before the loop, so the second case
  // also checks that the first left nothing behind.
  for (const char* keys : {"RV", "RI"}) {
    SCOPED_TRACE(keys);
    // Esc here answers the fill prompt, not the menu, and the checks below show it also closes
    // every menu level.
    ed.Keys(kF10 + keys + kEsc);  // Esc answers the fill prompt
    EXPECT_TRUE(gRanCommands.empty());
    EXPECT_EQ(gMenuRun.deferred, CommandId::None);
    EXPECT_FALSE(HasPendingCommand());
    EXPECT_EQ(FirstDifference(before, Snapshot()), "");
  }
}

}  // namespace
