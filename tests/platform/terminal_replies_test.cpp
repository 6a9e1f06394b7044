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

}  // namespace
