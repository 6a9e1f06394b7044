// The editing loop's typing primitives and movement keys, driven through the
// whole editor on the headless machine.
#include <gtest/gtest.h>

#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "platform/bios.h"
#include "tests/support/editor_harness.h"

namespace {

constexpr uint8_t kTyped = 14;  // the default drawing colours, yellow on black

class EditorTyping : public ::testing::Test {
 protected:
  void SetUp() override {
    // The highlight under the cursor would change the attributes the tests read.
    ed.Start({}, [] { gEditor.INVERTUNDERCURSOR = false; });
  }
  EditorHarness ed;
};

TEST_F(EditorTyping, StartsOnAnEmptyPageWithTheStatusLine) {
  EXPECT_EQ(ed.CursorCol(), 1);
  EXPECT_EQ(ed.CursorRow(), 2);
  EXPECT_EQ(ed.Trimmed(2), "");
  EXPECT_EQ(ed.Text(1, 1, 12), "  FILE   COL");
  EXPECT_EQ(ed.Text(1, 25, 49), "X: 1 Y:  1 P:1  IN     COLOR    NONAME        #32");
  EXPECT_EQ(ed.Text(66, 25, 15), "     TXQ v1.22 ");
  EXPECT_EQ(ScreenAttrAt(3, 1), 13 + 16 * 1);  // the hotkey F of FILE
  EXPECT_EQ(ScreenAttrAt(2, 1), 15 + 16 * 1);
  EXPECT_EQ(ScreenAttrAt(23, 25), kTyped);      // the colour sample
  EXPECT_EQ(ScreenAttrAt(71, 25), 14 + 16 * 1);  // the product text
}

TEST_F(EditorTyping, TypesInInsertAndOverwriteMode) {
  ed.Keys("abc");
  EXPECT_EQ(ed.Trimmed(2), "abc");
  EXPECT_EQ(ed.CursorCol(), 4);
  EXPECT_EQ(ScreenAttrAt(1, 2), kTyped);
  EXPECT_EQ(gPages.Changes, 3);
  ed.Keys(Ext(scan::Home) + "X");
  EXPECT_EQ(ed.Trimmed(2), "Xabc");
  ed.Keys(Ext(scan::Ins) + "YZ");
  EXPECT_EQ(ed.Trimmed(2), "XYZc");
  EXPECT_FALSE(gEditor.INSERT);
  EXPECT_EQ(ed.Text(16, 25, 6), "* N   ");  // changed, overwrite mode, Num Lock
}

TEST_F(EditorTyping, BackspaceAndDel) {
  ed.Keys("abcd\b");
  EXPECT_EQ(ed.Trimmed(2), "abc");
  EXPECT_EQ(ed.CursorCol(), 4);
  ed.Keys(Ext(scan::Home) + Ext(scan::Del));
  EXPECT_EQ(ed.Trimmed(2), "bc");
  ed.Keys("\b");  // at column 1: nothing
  EXPECT_EQ(ed.Trimmed(2), "bc");
  EXPECT_EQ(ed.CursorCol(), 1);
  // Overwrite mode: backspace leaves a space in the current colours.
  ed.Keys(Ext(scan::Ins) + Ext(scan::End) + "\b");
  EXPECT_EQ(ed.Trimmed(2), "b");
  EXPECT_EQ(ed.Text(2, 2, 1), " ");
  EXPECT_EQ(ScreenAttrAt(2, 2), kTyped);
}

TEST_F(EditorTyping, TabAndShiftTab) {
  struct Case {
    int from;
    bool back;
    int to;
  };
  const Case cases[] = {{1, false, 4}, {4, false, 7}, {79, false, 79}, {78, false, 79},
                        {7, true, 4},  {1, true, 1},  {5, true, 4},    {80, true, 79}, {79, true, 76}};
  for (const Case& c : cases) {
    ed.ToColumn(c.from);
    ed.Keys(c.back ? Ext(scan::ShiftTab) : std::string("\t"));
    EXPECT_EQ(ed.CursorCol(), c.to) << c.from << (c.back ? " back" : "");
  }
}

TEST_F(EditorTyping, HomeAndEndWithAndWithoutShift) {
  ed.Keys("   ab cd");
  ed.Key(scan::Home, kLeftShift);
  EXPECT_EQ(ed.CursorCol(), 4);
  ed.Key(scan::Home);
  EXPECT_EQ(ed.CursorCol(), 1);
  ed.Key(scan::End);
  EXPECT_EQ(ed.CursorCol(), 9);
  ed.Key(scan::End, kRightShift);
  EXPECT_EQ(ed.CursorCol(), 80);
  // A row whose only text is in column 80: End goes to column 1.
  ed.Keys("\r");
  ed.ToColumn(80);
  ed.Keys(Ext(scan::Ins) + "z");
  ed.Key(scan::Up);
  ed.Key(scan::Down);
  ed.Key(scan::End);
  EXPECT_EQ(ed.CursorRow(), 4);
  EXPECT_EQ(ed.CursorCol(), 1);
  // Solid spaces count as blank for Home and End.
  ed.Keys(Ext(scan::Home) + std::string("x"));
  ed.Keys(" ", kLeftShift);
  ed.Key(scan::End);
  EXPECT_EQ(ed.CursorCol(), 2);
}

TEST_F(EditorTyping, LinesAreInsertedSplitDeletedAndRestored) {
  ed.Keys("one\rtwo\rthree");
  ed.Keys(Ext(scan::Up));  // on "two"
  ed.Key(scan::AltI);
  EXPECT_EQ(ed.Trimmed(3), "");
  EXPECT_EQ(ed.Trimmed(4), "two");
  ed.Key(scan::AltY);  // deletes the empty line
  EXPECT_EQ(ed.Trimmed(3), "two");
  ed.Key(scan::AltY);  // deletes "two"
  EXPECT_EQ(ed.Trimmed(3), "three");
  ed.Key(scan::AltY, kCtrl | kAlt);  // Ctrl-Alt-Y puts it back
  EXPECT_EQ(ed.Trimmed(3), "two");
  EXPECT_EQ(ed.Trimmed(4), "three");
  // Ctrl-Enter splits at the cursor.
  ed.ToColumn(2);
  ed.Keys("\n");
  EXPECT_EQ(ed.Trimmed(3), "t");
  EXPECT_EQ(ed.Trimmed(4), "wo");
  EXPECT_EQ(ed.Trimmed(5), "three");
  EXPECT_EQ(ed.CursorCol(), 1);
  EXPECT_EQ(ed.CursorRow(), 4);
  // Ctrl-Y deletes the line too (CTRL-Y-DELLINE is on).
  ed.Keys("\x19");
  EXPECT_EQ(ed.Trimmed(4), "three");
}

TEST_F(EditorTyping, UndeleteWithoutADeleteDoesNothing) {
  ed.Keys("abc");
  ed.Key(scan::AltY, kCtrl | kAlt);
  EXPECT_EQ(ed.Trimmed(2), "abc");
  EXPECT_EQ(ed.Trimmed(3), "");
}

TEST_F(EditorTyping, SplitOnTheLastRowDoesNothing) {
  ed.Key(scan::CtrlEnd);
  ed.Keys("abc" + Ext(scan::Home) + "\n");
  EXPECT_EQ(ed.Trimmed(24), "abc");
  EXPECT_EQ(ed.CursorRow(), 24);
  EXPECT_EQ(Current().Top, 1);
}

TEST_F(EditorTyping, PagingKeysMoveTheView) {
  ed.Keys("first");
  ed.Key(scan::PgDn);
  EXPECT_EQ(Current().Top, 24);
  EXPECT_EQ(ed.CursorRow(), 2);
  ed.Keys("\rsecond");  // page line 25
  ed.Key(scan::PgDn);
  EXPECT_EQ(Current().Top, 26);
  EXPECT_EQ(ed.CursorRow(), 24);
  EXPECT_EQ(ed.Trimmed(2), "");
  ed.Key(scan::CtrlPgUp);
  EXPECT_EQ(Current().Top, 1);
  EXPECT_EQ(ed.Trimmed(2), "first");
  EXPECT_EQ(ed.CursorRow(), 2);
  ed.Key(scan::CtrlPgDn);
  EXPECT_EQ(Current().Top, 26);
  EXPECT_EQ(ed.CursorRow(), 24);
  ed.Key(scan::PgUp);
  EXPECT_EQ(Current().Top, 3);
  EXPECT_EQ(ed.Trimmed(24), "second");  // page line 25
  ed.Key(scan::PgUp);
  EXPECT_EQ(Current().Top, 1);
  EXPECT_EQ(ed.CursorRow(), 2);
  EXPECT_EQ(ed.CursorCol(), 1);
}

TEST_F(EditorTyping, DownAtTheLastRowScrollsOneLine) {
  ed.Keys("top");
  ed.Key(scan::CtrlEnd);
  ed.Key(scan::Down);
  EXPECT_EQ(Current().Top, 2);
  EXPECT_EQ(ed.Trimmed(2), "");
  ed.Key(scan::CtrlHome);
  ed.Key(scan::Up);
  EXPECT_EQ(Current().Top, 1);
  EXPECT_EQ(ed.Trimmed(2), "top");
  EXPECT_EQ(ed.Text(1, 25, 10), "X: 1 Y:  1");
}

TEST_F(EditorTyping, UndoTwiceIsRedo) {
  ed.Keys("abc");
  ed.Keys("\x1B");
  EXPECT_EQ(ed.Trimmed(2), "");
  EXPECT_EQ(gPages.Changes, 0);
  ed.Keys("\x1B");
  EXPECT_EQ(ed.Trimmed(2), "abc");
  EXPECT_EQ(gPages.Changes, 3);
  // Shift-Esc takes a new undo copy and says so.
  ed.Keys("\x1B", kLeftShift);
  EXPECT_EQ(ed.Trimmed(2), "abc");
  ed.Keys("d\x1B");
  EXPECT_EQ(ed.Trimmed(2), "abc");
}

TEST_F(EditorTyping, SpaceWithShiftAndCtrl) {
  ed.Keys("ab" + Ext(scan::Home));
  ed.Keys(" ", kCtrl);  // the cell becomes blank in the page colours, no insert
  EXPECT_EQ(ed.Trimmed(2), " b");
  EXPECT_EQ(gPages.Changes, 2);
  ed.Keys(" ", kLeftShift);
  EXPECT_EQ(static_cast<uint8_t>(ed.Text(2, 2, 1)[0]), 255);
  EXPECT_EQ(ed.CursorCol(), 3);
}

TEST_F(EditorTyping, DigitsTypeTheCurrentCharacterSet) {
  ed.Keys("7");
  EXPECT_EQ(ed.Text(1, 2, 1), "7");  // set 10 types the digits themselves
  ed.Key(scan::Alt1);                // set 1: single lines
  ed.Keys("10+");
  EXPECT_EQ(ed.Text(2, 2, 3), "\xC0\xC4\xB3");
  ed.machine().SetLocks(0);  // Num Lock off, ATKEYPAD off: the digits themselves
  ed.Keys("1");
  EXPECT_EQ(ed.Text(5, 2, 1), "1");
  ed.machine().SetLocks(kNumLock | kScrollLock);  // Scroll Lock: every key is its own code
  ed.Keys("1");
  EXPECT_EQ(ed.Text(6, 2, 1), "1");
}

TEST_F(EditorTyping, AltMSwitchesTheTopRowToTheCharacterSetLine) {
  ed.Key(scan::Alt1 + 1);  // set 2
  EXPECT_EQ(ed.Text(1, 1, 6), "  FILE");
  ed.Key(scan::AltM);
  EXPECT_EQ(ed.Text(1, 1, 17), "Charset  2:   1:\xC8");
  ed.Key(scan::Alt1 + 9);
  EXPECT_EQ(ed.Trimmed(1), "Charset 10:   1:1  2:2  3:3  4:4  5:5  6:6  7:7  8:8  9:9  0:0  +:+");
  ed.Key(scan::AltM);
  EXPECT_EQ(ed.Text(1, 1, 6), "  FILE");
}

TEST_F(EditorTyping, MusicMarkerAndControlCodes) {
  ed.Key(scan::AltF1 + 6);
  EXPECT_EQ(ed.Trimmed(2), "\xAF\xAFMUSIC\xAE\xAE");
  ed.Keys("\x01");  // Ctrl-A without WordStar is typed
  EXPECT_EQ(ed.Text(10, 2, 1), "\x01");
}

TEST(EditorWordStar, ControlKeysMoveTheCursor) {
  EditorHarness ed;
  ed.Start({}, [] { gEditor.WORDSTAR = true; });
  ed.Keys("ab cd ef");
  struct Case {
    const char* keys;
    int col, row;
  };
  const Case cases[] = {
      {"\x01", 7, 2},  // Ctrl-A previous word
      {"\x13", 6, 2},  // Ctrl-S left
      {"\x04", 7, 2},  // Ctrl-D right
      {"\x18", 7, 3},  // Ctrl-X down
      {"\x05", 7, 2},  // Ctrl-E up
      {"\x03", 80, 24},  // Ctrl-C bottom right
      {"\x12", 1, 2},  // Ctrl-R top left
      {"\x06", 4, 2},  // Ctrl-F next word
  };
  for (const Case& c : cases) {
    ed.Keys(c.keys);
    EXPECT_EQ(ed.CursorCol(), c.col) << int(c.keys[0]);
    EXPECT_EQ(ed.CursorRow(), c.row) << int(c.keys[0]);
  }
  ed.Keys("\x07");  // Ctrl-G deletes under the cursor
  EXPECT_EQ(ed.Trimmed(2), "ab d ef");
}

TEST(EditorInvert, TheCellUnderTheCursorIsHighlightedWhileWaiting) {
  EditorHarness ed;
  ed.Start();
  ed.Keys("ab" + Ext(scan::Home));
  EXPECT_EQ(ScreenAttrAt(1, 2), kTyped ^ 8);
  ed.Key(scan::Right);
  EXPECT_EQ(ScreenAttrAt(1, 2), kTyped);
  EXPECT_EQ(ScreenAttrAt(2, 2), kTyped ^ 8);
}

}  // namespace
