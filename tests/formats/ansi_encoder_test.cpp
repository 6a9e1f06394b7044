#include "formats/ansi_encoder.h"

#include <gtest/gtest.h>

#include "tests/formats/ansi_test_support.h"

namespace {

struct ChangeCase {
  uint8_t current, next;
  const char* expected;  // "~" = ESC
};

TEST(AnsiAttrChange, WritesOnlyWhatDiffersAndResetsWhenItMust) {
  const ChangeCase cases[] = {
      {0x07, 0x07, ""},
      {0x07, 0x0F, "~[1m"},
      {0x0F, 0x07, "~[0m"},
      {0x07, 0x1E, "~[1;33;44m"},
      {0x1E, 0x14, "~[0;31;44m"},
      {0x1E, 0x1F, "~[37m"},
      {0x1F, 0x1E, "~[33m"},
      {0x07, 0x17, "~[0;44m"},  // reset although only the background changes
      {0x17, 0x87, "~[0;5m"},
      {0x0E, 0x8E, "~[5m"},
      {0x8E, 0x0E, "~[0;1;33m"},
      {0x4E, 0x47, "~[0;41m"},
      {0x47, 0x4E, "~[1;33m"},
      {0x07, 0x70, "~[30;47m"},
      {0x70, 0x07, "~[0m"},
      {0x07, 0x00, "~[0;30m"},
      {0x00, 0x01, "~[0;34m"},
      {0x1F, 0x9F, "~[5m"},
      {0x9F, 0x1F, "~[0;1;44m"},
  };
  for (const ChangeCase& c : cases) {
    uint8_t output = c.current;
    EXPECT_EQ(AnsiAttrChange(c.next, output), Esc(c.expected)) << std::hex << int(c.current) << " -> " << int(c.next);
    EXPECT_EQ(output, c.next);
  }
}

// Every change, applied to a terminal that follows SGR exactly, lands on the
// new attribute: checked over all 256 x 256 pairs with a minimal SGR model.
TEST(AnsiAttrChange, EveryPairReachesTheNewAttribute) {
  auto apply = [](uint8_t attr, const std::string& seq) {
    std::string params = seq.substr(2, seq.size() - 3);
    size_t start = 0;
    for (;;) {
      size_t end = params.find(';', start);
      int p = std::stoi(params.substr(start, end - start));
      if (p == 0) attr = 0x07;
      if (p == 1) attr |= 0x08;
      if (p == 5) attr |= 0x80;
      if (p >= 30 && p <= 37) attr = static_cast<uint8_t>((attr & 0xF8) | (PcToAnsiColour[p - 30] - '0'));
      if (p >= 40 && p <= 47) attr = static_cast<uint8_t>((attr & 0x8F) | (PcToAnsiColour[p - 40] - '0') << 4);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return attr;
  };
  for (int from = 0; from < 256; ++from)
    for (int to = 0; to < 256; ++to) {
      uint8_t output = static_cast<uint8_t>(from);
      std::string seq = AnsiAttrChange(static_cast<uint8_t>(to), output);
      if (from == to) {
        ASSERT_EQ(seq, "");
        continue;
      }
      ASSERT_NE(seq, "\x1b[m");
      ASSERT_EQ(apply(static_cast<uint8_t>(from), seq), to) << from << " -> " << to << " " << seq.substr(1);
    }
}

TEST(AnsiFullAttr, ResetsUnlessItSetsEverythingItself) {
  // A reset unless bold, blink and both colours are all written, so that a
  // bold or blink state left by earlier output (or a reader's start colours)
  // cannot leak into the file's first colours: 1E, 14 and 70 get one too.
  const std::pair<uint8_t, const char*> cases[] = {
      {0x07, "~[0m"},        {0x0F, "~[0;1m"},     {0x1E, "~[0;1;33;44m"}, {0x14, "~[0;31;44m"},
      {0x17, "~[0;44m"},     {0x87, "~[0;5m"},     {0x9F, "~[0;1;44;5m"},  {0x70, "~[0;30;47m"},
      {0x00, "~[0;30m"},     {0x08, "~[0;1;30m"},  {0xCE, "~[1;33;41;5m"},
  };
  for (const auto& [attr, expected] : cases) EXPECT_EQ(AnsiFullAttr(attr), Esc(expected)) << std::hex << int(attr);
}

TEST(AnsiCursorSequences, LineFirstThenColumn) {
  EXPECT_EQ(AnsiGoto(1, 1), Esc("~[1;1H"));
  EXPECT_EQ(AnsiGoto(80, 25), Esc("~[25;80H"));
  EXPECT_EQ(AnsiRight(12), Esc("~[12C"));
  EXPECT_EQ(AnsiUp(1), Esc("~[1A"));
  EXPECT_EQ(AnsiBackOnly(1), Esc("~[44m"));
  EXPECT_EQ(AnsiBackOnly(0x0E), Esc("~[43m"));  // only bits 0-2 count
}

}  // namespace
