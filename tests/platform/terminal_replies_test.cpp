#include "platform/terminal_replies.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalRepliesTest, AnswersAreTakenOutAndKeysStay) {
  struct Case {
    const char* in;
    const char* left;
    bool kitty, da;
  };
  const Case cases[] = {
      {"\x1b[?0u\x1b[?62;22c", "", true, true},
      {"\x1b[?62;22c", "", false, true},
      {"a\x1b[?31ub\x1b[?1;2cc", "abc", true, true},
      {"\x1b[?62;2", "\x1b[?62;2", false, false},  // not complete yet: stays for the next read
      {"\x1b[A\x1b[?x", "\x1b[A\x1b[?x", false, false},
      {"\x1b[?u", "", true, false},
  };
  for (const Case& c : cases) {
    std::string bytes = c.in;
    TerminalReplies replies;
    TakeTerminalReplies(&bytes, &replies);
    EXPECT_EQ(bytes, c.left) << c.in;
    EXPECT_EQ(replies.kitty, c.kitty) << c.in;
    EXPECT_EQ(replies.deviceAttributes, c.da) << c.in;
  }
}

// The answers about what the terminal had: the cursor style (DECRQSS),
// the meta key's mode (DECRPM) and palette entries (OSC 4); an entry with
// an odd colour text is not kept.
TEST(TerminalRepliesTest, TheFoundStateIsNoted) {
  std::string bytes =
      "\x1bP1$r2 q\x1b\\\x1b[?1036;2$yk\x1b]4;3;rgb:cdcd/cdcd/0000\x1b\\\x1b]4;15;rgb:ff/ff/ff\a"
      "\x1b]4;16;rgb:00/00/00\x1b\\\x1b]4;5;rgb:1/2/3;7;rgb:0/0/0\x1b\\\x1b[?62c";
  TerminalReplies replies;
  TakeTerminalReplies(&bytes, &replies);
  EXPECT_EQ(bytes, "k");
  EXPECT_EQ(replies.cursorStyle, 2);
  EXPECT_EQ(replies.metaSendsEscape, 2);
  EXPECT_EQ(replies.palette.entries[3], "rgb:cdcd/cdcd/0000");
  EXPECT_EQ(replies.palette.entries[15], "rgb:ff/ff/ff");
  EXPECT_EQ(replies.palette.entries[5], "");  // two entries in one: not kept
  EXPECT_EQ(replies.palette.entries[7], "");
  EXPECT_TRUE(replies.deviceAttributes);

  struct Case {
    const char* in;
    int cursor, meta;
  };
  const Case cases[] = {
      {"\x1bP1$r q\x1b\\", 0, -1},       // an empty number is 0
      {"\x1bP0$r\x1b\\", -1, -1},        // not understood
      {"\x1b[?1036;0$y", -1, 0},           // a mode the terminal does not know
      {"\x1b[?2004;1$y", -1, -1},          // another mode
      {"\x1bP1$r0;48;5;16m\x1b\\", -1, -1},  // the colour answer
  };
  for (const Case& c : cases) {
    std::string in = c.in;
    TerminalReplies r;
    TakeTerminalReplies(&in, &r);
    EXPECT_EQ(in, "") << testing::PrintToString(c.in);
    EXPECT_EQ(r.cursorStyle, c.cursor) << testing::PrintToString(c.in);
    EXPECT_EQ(r.metaSendsEscape, c.meta) << testing::PrintToString(c.in);
  }
}

}  // namespace
