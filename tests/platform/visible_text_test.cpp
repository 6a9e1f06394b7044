// Names on their way to the terminal: every control character shows as an
// escape, letters of any script stay readable.
#include "platform/visible_text.h"

#include <gtest/gtest.h>

namespace {

TEST(VisibleText, ControlsAreEscapedLettersStay) {
  const std::pair<std::string, std::string> cases[] = {
      {"pic.ans", "pic.ans"},
      {"Bild \xC3\xA4\xE2\x82\xAC.ans", "Bild \xC3\xA4\xE2\x82\xAC.ans"},  // ä and €
      {"\xF0\x9F\x8E\xA8.ans", "\xF0\x9F\x8E\xA8.ans"},                    // a four-byte letter
      {"a\x1b]0;owned\x07.ans", "a\\e]0;owned\\a.ans"},                   // a title sequence
      {"a\x1b[2J", "a\\e[2J"},
      {"tab\there\nnew\rcr", "tab\\there\\nnew\\rcr"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7f", "del\\x7f"},
      {"c1 \xC2\x9B" "2J", "c1 \\xc2\\x9b2J"},  // CSI as a UTF-8 C1 control
      {"raw \x9B" "2J", "raw \\x9b2J"},         // and as a lone byte
      {"cut \xE2\x82", "cut \\xe2\\x82"},       // a sequence the name ends in the middle of
      {"overlong \xC0\xAF", "overlong \\xc0\\xaf"},
      {"back\\slash", "back\\\\slash"},
      {"", ""},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(VisibleText(text), shown) << shown;
}

}  // namespace
