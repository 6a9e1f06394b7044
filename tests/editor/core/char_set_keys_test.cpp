// The keypad character sets in the editing loop: which keys type set
// characters, Alt-1..Alt-0, the set line on the top row, and DEFAULTCHARSET.
#include <gtest/gtest.h>

#include "editor/core/char_sets.h"
#include "common/editor_state.h"
#include "common/screen_access.h"
#include "platform/bios.h"
#include "tests/support/editor_harness.h"

namespace {

TEST(CharSetKeys, DigitsTypeSetCharactersOnlyWhileTheSetKeysAreActive) {
  struct Case {
    int set;
    uint8_t locks;
    bool atKeypad;
    char key;
    uint8_t typed;
  };
  const Case cases[] = {
      {10, kNumLock, false, '7', '7'},
      {1, kNumLock, false, '1', 0xC0},
      {1, kNumLock, false, '0', 0xC4},
      {1, kNumLock, false, '+', 0xB3},
      {5, kNumLock, false, '5', 0xDB},
      {1, 0, false, '1', '1'},
      {1, 0, true, '1', 0xC0},
      {1, kNumLock | kScrollLock, false, '1', '1'},
      {1, kScrollLock, true, '0', '0'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "set " << c.set << " locks " << int(c.locks) << " key " << c.key);
    EditorHarness ed;
    static Case current;
    current = c;
    ed.Start({}, [] {
      gEditor.DEFAULTCHARSET = current.set;
      gEditor.ATKEYPAD = current.atKeypad;
      gEditor.INVERTUNDERCURSOR = false;
    });
    ed.machine().SetLocks(c.locks);
    ed.Keys(std::string(1, c.key));
    EXPECT_EQ(GetChar(1, 2), c.typed);
    EXPECT_EQ(ed.CursorCol(), 2);
  }
}

TEST(CharSetKeys, AltDigitsChooseTheSetAndTheSetLineShowsIt) {
  EditorHarness ed;
  ed.Start({}, [] { gEditor.MENUON = false; });
  EXPECT_EQ(ed.Trimmed(1), "Charset 10:   1:1  2:2  3:3  4:4  5:5  6:6  7:7  8:8  9:9  0:0  +:+");
  ed.Key(scan::Alt1 + 2);  // Alt-3
  EXPECT_EQ(gCharSet.CurrentCharSet, 3);
  EXPECT_EQ(ed.Text(1, 1, 14), "Charset  3:   ");
  EXPECT_EQ(GetChar(17, 1), 0xD3);  // 1: of set 3
  EXPECT_EQ(GetChar(67, 1), 0xBA);  // +: of set 3
  ed.Key(scan::Alt1 + 9);  // Alt-0
  EXPECT_EQ(gCharSet.CurrentCharSet, 10);
  // With the menu bar on the set line does not show; switching the bar off
  // shows it at once.
  ed.Key(scan::AltM);
  EXPECT_EQ(ed.Text(3, 1, 4), "FILE");
  ed.Key(scan::Alt1);
  EXPECT_EQ(ed.Text(3, 1, 4), "FILE");
  ed.Key(scan::AltM);
  EXPECT_EQ(ed.Text(1, 11, 1), " ");
  EXPECT_EQ(ed.Text(1, 1, 10), "Charset  1");
}

TEST(CharSetKeys, DefaultCharSetIsBroughtIntoOneToTen) {
  struct Case {
    int value, set;
  };
  for (const Case c : {Case{0, 1}, Case{15, 10}, Case{-3, 1}, Case{4, 4}}) {
    SCOPED_TRACE(c.value);
    EditorHarness ed;
    static int value;
    value = c.value;
    // Runs where the configuration has just been read.
    ed.Start({}, [] { gEditor.DEFAULTCHARSET = value; });
    EXPECT_EQ(gCharSet.CurrentCharSet, c.set);
    ed.Keys("1");
    EXPECT_EQ(GetChar(1, 2), CharSetTable[c.set][1]);
  }
}

}  // namespace
