/*
 * Checks the character and text helpers: case conversion with the code page 437 letters, number
 * parsing, and filling, trimming, padding and integer formatting.
 */
#include "common/text_utils.h"

#include <gtest/gtest.h>

namespace {

TEST(TextUtils, CaseConversionKnowsTheAccentedLetters) {
  struct Case {
    uint8_t in, up, low, toggled;
  };
  // A byte with no partner, such as 200, comes back unchanged from all three conversions.
  const Case cases[] = {
      {'a', 'A', 'a', 'A'},   {'Z', 'Z', 'z', 'z'},   {'5', '5', '5', '5'},   {132, 142, 132, 142},
      {142, 142, 132, 132},   {129, 154, 129, 154},   {135, 128, 135, 128},   {128, 128, 135, 135},
      {164, 165, 164, 165},   {145, 146, 145, 146},   {148, 153, 148, 153},   {200, 200, 200, 200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpCaseChar(c.in), c.up) << int(c.in);
    EXPECT_EQ(LowCaseChar(c.in), c.low) << int(c.in);
    EXPECT_EQ(ToggleCase(c.in), c.toggled) << int(c.in);
  }
  EXPECT_EQ(UpCaseText("pic\x84.ans"), "PIC\x8E.ANS");
}

TEST(TextUtils, NumbersFromText) {
  struct Case {
    const char* text;
    double real;
    int integer;
  };
  // A comma counts as a decimal point, text that is not wholly a decimal number gives 0, and
  // StrToInt rounds (-2.5 to -3) and stops at the 16-bit limits.
  const Case cases[] = {
      {"12,6", 12.6, 13},  {" 48 ", 48, 48},     {"abc", 0, 0},         {"", 0, 0},        {"-2.5", -2.5, -3},
      {"1e3", 1000, 1000}, {"0x10", 0, 0},       {"inf", 0, 0},         {"12abc", 0, 0},   {"99999", 99999, 32767},
      {"-99999", -99999, -32768},                {"\t7\t", 7, 7},       {".", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(StrToReal(c.text), c.real) << c.text;
    EXPECT_EQ(StrToInt(c.text), c.integer) << c.text;
  }
}

TEST(TextUtils, FillsTrimsAndPads) {
  EXPECT_EQ(FillString(3, 'x'), "xxx");
  EXPECT_EQ(FillString(0, 'x'), "");
  EXPECT_EQ(FillString(-4, 'x'), "");
  EXPECT_EQ(Spaces(2), "  ");
  EXPECT_EQ(TrimText(" \t a b \t "), "a b");
  EXPECT_EQ(TrimText("   "), "");
  EXPECT_EQ(IntToStr(-42), "-42");
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(PadLeft("7", 2, '0'), "07");
  // A longer text is cut to its first characters rather than padded.
  EXPECT_EQ(PadLeft("123", 2, '0'), "12");
  EXPECT_EQ(PadLeft(" 5 ", 3, ' '), "  5");
  EXPECT_EQ(PadLeft("5", 0, ' '), "");
}

}  // namespace
