#include "cli/key_viewer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/bios.h"
#include "platform/headless_session.h"
#include "platform/key_codes.h"
#include "platform/screen_memory.h"

namespace {

// The log lines of the viewer (rows 5 and down), trailing blanks cut.
std::string LogLine(int n) {
  std::string row = ScreenRowText(4 + n);
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

bool ScreenShows(const std::string& text) {
  for (int y = 1; y <= gScreen.rows; ++y)
    if (ScreenRowText(y).find(text) != std::string::npos) return true;
  return false;
}

TEST(KeyViewerTest, EachKeyGetsALineWithItsCodeModifiersAndLocks) {
  HeadlessSession session;
  session.Start(RunKeyViewer);
  EXPECT_TRUE(ScreenShows("Press keys to see how txq reads them. Esc twice ends."));
  session.Type("a");
  session.Extended(scan::F5);
  session.Extended(scan::ShiftF1 + 4, kLeftShift);
  session.machine().SetLocks(kNumLock | kCapsLock);
  session.Key(PlainKey(130));
  session.Extended(scan::CtrlRight, kCtrl);
  struct Expected {
    const char* code;
    const char* modifiers;
    const char* locks;
  };
  const Expected lines[] = {{"byte 97", "-", "N--"},
                            {"0 + 63", "-", "N--"},
                            {"0 + 88", "LShift", "N--"},
                            {"byte 130", "-", "NC-"},
                            {"0 + 116", "Ctrl", "NC-"}};
  for (int i = 0; i < 5; ++i) {
    std::string line = LogLine(i + 1);
    SCOPED_TRACE(line);
    EXPECT_EQ(line.substr(0, 1), "-");  // no terminal bytes on the headless machine
    EXPECT_EQ(line.substr(34, std::string(lines[i].code).size()), lines[i].code);
    EXPECT_EQ(line.substr(55, std::string(lines[i].modifiers).size()), lines[i].modifiers);
    EXPECT_EQ(line.substr(77), lines[i].locks);
  }
  EXPECT_NE(LogLine(2).find("F5"), std::string::npos);
  EXPECT_FALSE(session.Ended());
}

// Where the terminal reports modifier keys alone, a press gets a row of its
// own; the title line tells about the terminal.
TEST(KeyViewerTest, AModifierPressedAloneGetsARowWhereTheTerminalReportsIt) {
  HeadlessSession session;
  session.Start([] { return RunKeyViewerFor("colours: palette", true); });
  EXPECT_NE(ScreenRowText(1).find("colours: palette"), std::string::npos);
  session.machine().Hold(kLeftShift);
  session.Pause(100);
  session.machine().Hold(0);
  session.Pause(100);
  session.Type("a");
  EXPECT_NE(LogLine(1).find("modifier pressed"), std::string::npos) << LogLine(1);
  EXPECT_NE(LogLine(1).find("LShift"), std::string::npos) << LogLine(1);
  EXPECT_NE(LogLine(2).find("byte 97"), std::string::npos) << LogLine(2);
}

// xterm's default 8-bit meta sends Alt-A as á and Alt-X as ø (which code
// page 437 lacks, so it makes no key): both get a row saying what may have
// been meant and how to fix it. Other bytes that make no key get a row too.
TEST(KeyViewerTest, EightBitMetaBytesGetAHint) {
  HeadlessSession session;
  session.Start(RunKeyViewer);
  session.machine().KeyFromBytes(PlainKey(160), "\xc3\xa1");
  session.machine().IgnoredBytes("\xc3\xb8");
  session.machine().KeyFromBytes(PlainKey(130), "\xc3\xa9");  // é: also Alt-I
  session.machine().IgnoredBytes("\x1b[?1;2c");
  session.machine().KeyFromBytes(PlainKey('a'), "a");
  session.WaitUntilWaiting();
  const char* expected[] = {"byte 160", "Alt-A as 8-bit meta? Set XTerm*metaSendsEscape: true", "no PC key",
                            "Alt-X as 8-bit meta?", "byte 130", "Alt-I as 8-bit meta?", "no PC key", "byte 97"};
  for (int i = 0; i < 8; ++i) EXPECT_NE(LogLine(i + 1).find(expected[i]), std::string::npos) << i << ": " << LogLine(i + 1);
  EXPECT_NE(LogLine(3).find("C3 B8"), std::string::npos) << LogLine(3);
  EXPECT_EQ(LogLine(9), "");
}

TEST(KeyViewerTest, OnlyTwoEscapesInARowEndIt) {
  HeadlessSession session;
  session.Start(RunKeyViewer);
  session.Type("\x1b");
  session.Type("x");
  session.Type("\x1b");
  EXPECT_FALSE(session.Ended());
  session.Type("\x1b");
  EXPECT_TRUE(session.Ended());
  EXPECT_EQ(session.Finish(), 0);
}

TEST(KeyViewerTest, ALongLogScrollsBelowTheTitle) {
  HeadlessSession session;
  session.Start(RunKeyViewer);
  for (int i = 0; i < 30; ++i) session.Type(std::string(1, static_cast<char>('A' + i % 26)));
  // 21 log rows: the first nine keys have scrolled away, the title stays.
  EXPECT_NE(ScreenRowText(1).find("txq key viewer"), std::string::npos);
  EXPECT_NE(LogLine(1).find("byte 74"), std::string::npos);  // the tenth key, 'J'
  EXPECT_NE(LogLine(21).find("byte 68"), std::string::npos);  // the thirtieth, 'D'
}

}  // namespace
