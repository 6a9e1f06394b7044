// The waits of the editing loop: the menu shortcut, the screen blanker, the
// lock keys, the clock, the keys that Scroll Lock turns into characters, and
// how seldom an idle editor wakes up.
#include "editor/core/editing_loop.h"

#include <gtest/gtest.h>

#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "editor/core/editor_keys.h"
#include "editor/core/page_store.h"
#include "platform/bios.h"
#include "platform/machine.h"
#include "tests/support/editor_harness.h"

namespace {

int gMenuRuns = 0;

// F10 counts instead of opening the menus, so the tests see each time the
// menu bar would open.
void CountMenuRuns() {
  gMenuRuns = 0;
  RegisterCommand({CommandId::MenuBar, [](CommandArg&) {
                     ++gMenuRuns;
                     return true;
                   }});
}

TEST(MenuShortcut, AltPressedAloneOpensTheMenuAltWithALetterDoesNot) {
  EditorHarness ed;
  // Alt-Q's ruler waits for keys of its own: a command that returns at once
  // stands in for it.
  ed.Start({}, [] {
    CountMenuRuns();
    RegisterCommand({CommandId::Ruler, [](CommandArg&) { return true; }});
  });
  ed.machine().Hold(kAlt);
  ed.machine().Hold(0);
  ed.session().WaitUntilWaiting();
  EXPECT_EQ(gMenuRuns, 1);
  // Alt with a letter: the letter's command runs, the menu does not open,
  // also when Alt is released afterwards.
  ed.machine().Hold(kAlt);
  ed.machine().Key(ExtendedKey(scan::AltQ, kAlt));
  ed.machine().Hold(0);
  ed.session().WaitUntilWaiting();
  EXPECT_EQ(gMenuRuns, 1);
  // Alt still held when the loop begins to wait does not arm the shortcut
  // until it has been released once.
  ed.machine().Hold(kAlt);
  ed.machine().Key(ExtendedKey(scan::AltQ, kAlt));
  ed.machine().Pause(100);
  ed.machine().Hold(0);
  ed.machine().Hold(kAlt);
  ed.machine().Hold(0);
  ed.session().WaitUntilWaiting();
  EXPECT_EQ(gMenuRuns, 2);
  ed.Key(scan::F10);
  EXPECT_EQ(gMenuRuns, 3);
}

TEST(MenuShortcut, FollowsTheMenuShortcutSetting) {
  struct Case {
    const char* setting;
    uint8_t held;
    int runs;
  };
  const Case cases[] = {
      {"LRSHIFT", kLeftShift, 0},
      {"LRSHIFT", kLeftShift | kRightShift, 1},
      {"LRSHIFT", kAlt, 0},
      {"NONE", kAlt, 0},
      {"alt", kAlt, 1},
  };
  for (const Case& c : cases) {
    EditorHarness ed;
    static std::string setting;
    setting = c.setting;
    ed.Start({}, [] {
      CountMenuRuns();
      gEditor.MENUSHORTCUT = setting;
    });
    ed.machine().Hold(c.held);
    ed.machine().Hold(0);
    ed.session().WaitUntilWaiting();
    EXPECT_EQ(gMenuRuns, c.runs) << c.setting << " " << int(c.held);
  }
}

TEST(ScreenBlanker, NeverBlanksWithBlankTimeZero) {
  EditorHarness ed;
  ed.Start({}, [] { gEditor.SCREENBLANKTIME = 0; });
  ed.Keys("abc");
  ed.session().Pause(60 * 60 * 1000);
  EXPECT_EQ(ed.Trimmed(2), "abc");
  EXPECT_EQ(ed.Text(3, 1, 4), "FILE");
}

TEST(ScreenBlanker, BlanksAfterTheSetTimeAndTheWakingKeyIsNotTyped) {
  EditorHarness ed;
  ed.Start({}, [] { gEditor.SCREENBLANKTIME = 1; });
  ed.Keys("abc");
  ed.session().Pause(59 * 1000);
  EXPECT_EQ(ed.Trimmed(2), "abc");
  ed.session().Pause(2 * 1000);
  std::string screen;
  for (int y = 1; y <= 25; ++y) screen += ed.Row(y);
  EXPECT_NE(screen.find(" PRESS ANY KEY TO"), std::string::npos);
  EXPECT_NE(screen.find(" RETURN TO TXQ..."), std::string::npos);
  EXPECT_EQ(screen.find("abc"), std::string::npos);
  ed.Keys("x");
  EXPECT_EQ(ed.Trimmed(2), "abc");
  EXPECT_EQ(ed.Text(3, 1, 4), "FILE");
  EXPECT_EQ(ed.CursorCol(), 4);
  // The time starts again from the waking key.
  ed.session().Pause(50 * 1000);
  EXPECT_EQ(ed.Trimmed(2), "abc");
}

TEST(ScrollLock, EveryKeyIsTypedAsACharacter) {
  EditorHarness ed;
  ed.Start({}, [] { gEditor.INVERTUNDERCURSOR = false; });
  ed.Keys("ab");
  ed.machine().SetLocks(kNumLock | kScrollLock);
  ed.Keys("\x1B\r\b\t");
  EXPECT_EQ(ed.Trimmed(2), "ab\x1B\r\b\t");
  EXPECT_EQ(ed.Text(19, 25, 1), "S");
  ed.machine().SetLocks(kNumLock);
  ed.Keys("\x1B");  // undo again
  EXPECT_EQ(ed.Trimmed(2), "");
}

TEST(LockKeys, TheStatusLineFollowsTheLockStates) {
  EditorHarness ed;
  ed.Start();
  EXPECT_EQ(ed.Text(18, 25, 3), "N  ");
  ed.machine().SetLocks(kCapsLock | kScrollLock);
  ed.session().WaitUntilWaiting();
  EXPECT_EQ(ed.Text(18, 25, 3), " SC");
}

TEST(CapsLockTrick, ShiftWithCapsLockTogglesTheCaseUnderTheCursor) {
  EditorHarness ed;
  ed.Start({}, [] { gEditor.INVERTUNDERCURSOR = false; });
  ed.Keys("ab" + Ext(scan::Left));
  const int changes = gPages.Changes;
  ed.machine().Hold(kLeftShift);
  ed.machine().SetLocks(kNumLock | kCapsLock);  // pressing Caps Lock switches it on
  ed.machine().SetFlags2(kCapsKeyHeld);
  ed.machine().SetFlags2(0);
  ed.machine().Hold(0);
  ed.session().WaitUntilWaiting();
  EXPECT_EQ(ed.Trimmed(2), "aB");
  EXPECT_EQ(KeyboardFlags() & kCapsLock, 0);  // switched back off
  EXPECT_EQ(gPages.Changes, changes);
}

TEST(Clock, ShownWhenWatchVisibleIsOn) {
  EditorHarness ed;
  ed.Start({}, [] { gEditor.WATCHVISIBLE = true; });
  // The virtual clock starts at noon; the intro took a second and a half.
  EXPECT_EQ(ed.Text(62, 25, 19), "TXQ v1.22 12:00:01 ");
  ed.session().Pause(3000);
  EXPECT_EQ(ed.Text(72, 25, 8), "12:00:04");
}

}  // namespace

// An idle editor sleeps until input comes or something is due: the clock's
// next second while it shows, the blanker's time, the rescue files' time. A
// count of its wake-ups over five idle seconds (not a measured time): the
// virtual clock jumps ahead while it sleeps, and every jump it takes is a
// wake-up.
TEST(IdleWait, AnIdleEditorWakesOnlyWhenSomethingIsDue) {
  struct Case {
    bool clock;
    int blankMinutes;
    int most;  // the pause itself takes two wake-ups of the script
  };
  const Case cases[] = {
      {true, 0, 2 + 5},   // one a second for the clock
      {false, 0, 2},      // nothing due
      {false, 1, 2},      // the blanker is due only after a minute
      {true, 1, 2 + 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.clock) + " " + std::to_string(c.blankMinutes));
    EditorHarness ed;
    static Case now;
    now = c;
    ed.Start({}, [] {
      gEditor.WATCHVISIBLE = now.clock;
      gEditor.SCREENBLANKTIME = now.blankMinutes;
    });
    ed.Keys("abc");
    const int64_t before = gMachine.idleWakeups;
    ed.session().Pause(5000);
    const int64_t wakeups = gMachine.idleWakeups - before;
    EXPECT_LE(wakeups, c.most);
    EXPECT_GE(wakeups, 1);
    // The clock still shows the time it is.
    if (c.clock) {
      EXPECT_EQ(ed.Text(72, 25, 8), TimeText());
    }
  }
}

// The blanked screen wakes up only to move its box, every three seconds.
TEST(IdleWait, TheBlankedScreenWakesOnlyToMoveItsBox) {
  EditorHarness ed;
  ed.Start({}, [] {
    gEditor.WATCHVISIBLE = false;
    gEditor.SCREENBLANKTIME = 1;
  });
  ed.Keys("abc");
  ed.session().Pause(61 * 1000);
  ASSERT_EQ(ed.Trimmed(2).find("abc"), std::string::npos);  // blanked
  const int64_t before = gMachine.idleWakeups;
  ed.session().Pause(30 * 1000);
  EXPECT_LE(gMachine.idleWakeups - before, 2 + 10);
}
