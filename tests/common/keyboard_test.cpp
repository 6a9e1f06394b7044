/*
 * These tests drive the keyboard layer over a headless machine. Bytes given to PlayKeys are read
 * ahead of the machine's own keys, up to 100 of them, and none are queued while SysReq is held.
 * Shift state follows the key it came with until the program waits again. A HeadlessSession runs a
 * program on its own, feeding it keys and time. ReadInputEvent merges mouse actions and resizes
 * with keys in arrival order, while a reader of keys only skips them.
 */
#include "common/keyboard.h"

#include <gtest/gtest.h>

#include "platform/headless_session.h"
#include "platform/bios.h"
#include "platform/key_codes.h"
#include "platform/screen_memory.h"

namespace {

TEST(PlayKeys, PlayedBytesComeFirstInOrderThenTheKeyboard) {
  HeadlessSession session;
  // The key typed before PlayKeys is still read after every played byte.
  session.machine().Type("k");
  InitKeyboard();
  // The explicit length keeps the NUL, which is read as key code 0.
  PlayKeys(std::string("a\0b", 3));
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKeyCode(), 'a');
  EXPECT_EQ(ReadKeyCode(), 0);
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKeyCode(), 'b');
  // Once the played bytes are used up, the index goes back to 0.
  EXPECT_EQ(gKeyboard.pendingIndex, 0);
  EXPECT_EQ(ReadKeyCode(), 'k');  // from the keyboard now
}

TEST(PlayKeys, OnlyTheFirstHundredBytesArePlayed) {
  HeadlessSession session;
  InitKeyboard();
  PlayKeys(std::string(150, 'x'));
  // Of the 150 bytes given, only 100 are queued.
  EXPECT_EQ(gKeyboard.PendingKeys.size(), 100u);
  for (int i = 0; i < 100; ++i) ReadKeyCode();
  EXPECT_EQ(gKeyboard.pendingIndex, 0);
  // The keyboard is empty and the script closed: the next read halts the machine.
  session.machine().CloseScript();
  EXPECT_THROW(ReadKeyCode(), MachineHalt);
}

TEST(PlayKeys, NothingIsPlayedWhileSysReqIsHeld) {
  HeadlessSession session;
  InitKeyboard();
  // Flags value taken as SysReq held, as the test's name says; PlayKeys then queues nothing.
  gBios.flags2 = 0x04;
  PlayKeys("abc");
  EXPECT_EQ(gKeyboard.pendingIndex, 0);
}

TEST(ShiftState, ModifiersThatCameWithAKeyLastWhileItIsHandled) {
  HeadlessSession session;
  InitKeyboard();
  session.machine().Key(ExtendedKey(scan::Home, kLeftShift));
  session.machine().SetLocks(kCapsLock);
  // An extended key is read as 256 plus its scan code.
  EXPECT_EQ(ReadKey(), 256 + scan::Home);
  EXPECT_TRUE(ShiftState(kLeftShift));
  // Every bit asked for must be set; left shift without Ctrl gives false.
  EXPECT_FALSE(ShiftState(kLeftShift | kCtrl));
  // Waiting again counts as the key being handled: the shift that came with it clears, but the
  // lock stays.
  IdleWait(10);  // the program waits again: the key is handled
  EXPECT_FALSE(ShiftState(kLeftShift));
  EXPECT_TRUE(ShiftState(kCapsLock));
}

TEST(ShiftState, HeldModifiersLastUntilReleased) {
  HeadlessSession session;
  // The holds take effect one idle wait each: none before the first wait, Alt after it, and Alt
  // released after the second.
  session.machine().Hold(kAlt);
  session.machine().Hold(0);
  EXPECT_FALSE(ShiftState(kAlt));
  IdleWait(10);
  EXPECT_TRUE(ShiftState(kAlt));
  IdleWait(10);
  EXPECT_FALSE(ShiftState(kAlt));
}

TEST(HeadlessSession, RunsAProgramThatWaitsForKeysAndLetsTimePass) {
  HeadlessSession session;
  session.Start([] {
    int count = 0;
    // Writes each key read to row 1, one column further each time, until Esc, and then returns 7.
    for (int k = ReadKey(); k != 27; k = ReadKey()) *ScreenCellPtr(++count, 1) = MakeCell(static_cast<uint8_t>(k), 7);
    return 7;
  });
  session.Type("ab");
  // Checked right after Type, so Type runs the program until it waits again.
  EXPECT_EQ(CellChar(*ScreenCellPtr(2, 1)), 'b');
  int64_t before = NowMs();
  // Pause moves the clock on by at least the time given.
  session.Pause(5000);
  EXPECT_GE(NowMs(), before + 5000);
  session.Type("\x1b");
  EXPECT_TRUE(session.Ended());
  // Finish hands back the program's return value.
  EXPECT_EQ(session.Finish(), 7);
}

}  // namespace

namespace {

// A left-button mouse event at (x, y), a press unless told otherwise.
MouseInput Click(int x, int y, MouseAction action = MouseAction::Press) {
  MouseInput m;
  m.x = x;
  m.y = y;
  m.button = kMouseLeft;
  m.action = action;
  return m;
}

// Mouse actions and resizes come in order with the keys, an extended key
// whole before what followed it; a loop that reads keys only never sees
// them, and a resize then still reaches the program's hook.
TEST(ReadInputEvent, OtherInputComesInOrderWithTheKeys) {
  // Queued in order: a key, a press, an extended key, a resize, a release, a key; ReadInputEvent
  // must return them in that order.
  HeadlessSession session;
  InitKeyboard();
  session.machine().Type("a");
  session.machine().Mouse(Click(3, 4));
  session.machine().Key(ExtendedKey(scan::Left));
  session.machine().Resize(100, 40);
  session.machine().Mouse(Click(5, 6, MouseAction::Release));
  session.machine().Type("b");
  InputEvent e = ReadInputEvent();
  EXPECT_EQ(e.kind, InputKind::Key);
  EXPECT_EQ(e.key, 'a');
  e = ReadInputEvent();
  ASSERT_EQ(e.kind, InputKind::Mouse);
  EXPECT_EQ(e.mouse, Click(3, 4));
  e = ReadInputEvent();
  // The extended key arrives whole as one event, 256 plus its scan code.
  EXPECT_EQ(e.key, 256 + scan::Left);
  e = ReadInputEvent();
  ASSERT_EQ(e.kind, InputKind::Resize);
  EXPECT_EQ(e.cols, 100);
  EXPECT_EQ(e.rows, 40);
  int cols = 0, rows = 0;
  // A resize event also updates DisplaySize; 100 columns by 40 rows packs to 100040 for a single
  // comparison.
  DisplaySize(&cols, &rows);
  EXPECT_EQ(cols * 1000 + rows, 100040);
  e = ReadInputEvent();
  EXPECT_EQ(e.mouse, Click(5, 6, MouseAction::Release));
  EXPECT_EQ(ReadInputEvent().key, 'b');
}

int gHookRows = 0;
void NoteRows(int, int rows) { gHookRows = rows; }

TEST(ReadInputEvent, AKeysOnlyReaderLetsOtherInputPass) {
  HeadlessSession session;
  InitKeyboard();
  gHookRows = 0;
  // The hook is called with the columns and rows; NoteRows keeps only the rows.
  SetResizeHook(NoteRows);
  session.machine().Mouse(Click(1, 2));
  session.machine().Resize(80, 24);
  session.machine().Type("k");
  session.machine().Mouse(Click(7, 8));
  // ReadKey passes over the earlier click and the resize, handing the resize to the hook on the
  // way; the click after the key stays queued.
  EXPECT_EQ(ReadKey(), 'k');
  EXPECT_EQ(gHookRows, 24);
  // The click after the key is still there for a reader of every kind.
  const InputEvent e = ReadInputEvent();
  EXPECT_EQ(e.mouse, Click(7, 8));
  // Cleared so that no later test calls this hook.
  SetResizeHook(nullptr);
}

}  // namespace
