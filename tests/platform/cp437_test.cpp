#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Cp437Test, GlyphsOfKnownCodes) {
  struct Case {
    uint8_t code;
    char32_t glyph;
  };
  const Case cases[] = {
      {0x00, U' '},      {0x01, U'☺'}, {0x02, U'☻'}, {0x07, U'•'}, {0x08, U'◘'}, {0x0A, U'◙'}, {0x0D, U'♪'},
      {0x10, U'►'},      {0x14, U'¶'}, {0x15, U'§'}, {0x1B, U'←'}, {0x1C, U'∟'}, {0x1F, U'▼'}, {0x20, U' '},
      {0x41, U'A'},      {0x7E, U'~'}, {0x7F, U'⌂'}, {0x80, U'Ç'}, {0x82, U'é'}, {0x9E, U'₧'}, {0x9F, U'ƒ'},
      {0xA9, U'⌐'},      {0xB0, U'░'}, {0xB3, U'│'}, {0xC4, U'─'}, {0xC9, U'╔'}, {0xDB, U'█'}, {0xDF, U'▀'},
      {0xE1, U'ß'},      {0xE6, U'µ'}, {0xEE, U'ε'}, {0xF9, U'∙'}, {0xFA, U'·'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUnicode(c.code), c.glyph) << "code " << int(c.code);
}

// Every code but 0x00 (shown as a space) has its own glyph and comes back
// from it, so text copied from the screen can be typed back in.
TEST(Cp437Test, EveryCodeRoundTripsThroughItsGlyph) {
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    char32_t g = Cp437ToUnicode(static_cast<uint8_t>(code));
    EXPECT_TRUE(seen.insert(g).second) << "glyph of " << code << " used twice";
    EXPECT_EQ(UnicodeToCp437(g), code) << "code " << code;
    // Nothing shown is a control character of the terminal.
    EXPECT_FALSE(g < 0x20 || (g >= 0x7F && g < 0xA0)) << "code " << code;
  }
}

TEST(Cp437Test, Utf8OfGlyphs) {
  EXPECT_EQ(Cp437ToUtf8('A'), "A");
  EXPECT_EQ(Cp437ToUtf8(0x82), "\xC3\xA9");      // é
  EXPECT_EQ(Cp437ToUtf8(0xC4), "\xE2\x94\x80");  // ─
  EXPECT_EQ(Cp437ToUtf8(0x01), "\xE2\x98\xBA");  // ☺
  EXPECT_EQ(Cp437ToUtf8(0x00), " ");
  EXPECT_EQ(Cp437ToUtf8(0xFF), "\xC2\xA0");
  std::string s;
  AppendUtf8(&s, U'\U0001F600');
  EXPECT_EQ(s, "\xF0\x9F\x98\x80");
  AppendUtf8(&s, 0xD800);  // a surrogate is no character
  AppendUtf8(&s, 0x110000);
  EXPECT_EQ(s, "\xF0\x9F\x98\x80");
}

TEST(Cp437Test, CharactersWithoutACode) {
  for (char32_t ch : {U'€', U'\u0100', U'\u0080', U'\u009B', U'\U0001F600', U'\u2713'})
    EXPECT_EQ(UnicodeToCp437(ch), -1) << std::hex << static_cast<uint32_t>(ch);
}

TEST(Cp437Test, AsciiAndLookAlikes) {
  EXPECT_EQ(UnicodeToCp437(U'\t'), 9);
  EXPECT_EQ(UnicodeToCp437(U'z'), 'z');
  EXPECT_EQ(UnicodeToCp437(U'β'), 0xE1);
  EXPECT_EQ(UnicodeToCp437(U'μ'), 0xE6);
  EXPECT_EQ(UnicodeToCp437(U'\u2126'), 0xEA);  // the ohm sign
  EXPECT_EQ(UnicodeToCp437(U'Ω'), 0xEA);  // Greek capital omega
  EXPECT_EQ(UnicodeToCp437(U'∑'), 0xE4);
}

}  // namespace
