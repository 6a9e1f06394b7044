/*
 * Checks the picture's rendering as terminal text: it emits an SGR escape only where the attribute
 * changes, using 16-colour or 24-bit codes, with iCE turning the blink bit into a bright
 * background. It also checks that every byte code appears as a printable glyph, one output line
 * per picture line, and that true-colour detection follows COLORTERM.
 */
#include "formats/terminal_text_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One full kScreenCols line, with the text in `attr` and spaces in `rest` after it; Line("AB",
// ...) leaves 78 trailing spaces, hence Spaces(78).
std::vector<Cell> Line(std::string_view text, uint8_t attr, Attr rest = 0x07) {
  std::vector<Cell> cells(kScreenCols, MakeCell(' ', rest));
  for (size_t i = 0; i < text.size(); ++i) cells[i] = MakeCell(static_cast<uint8_t>(text[i]), attr);
  return cells;
}

std::string Spaces(int n) { return std::string(static_cast<size_t>(n), ' '); }

TEST(PictureTerminalText, ColoursChangeOnlyWhereTheAttributeChanges) {
  // First cells' attribute and text, options; the expected line.
  struct Case {
    const char* name;
    uint8_t attr;
    bool ice, trueColour;
    std::string want;
  };
  // For example, 0x1E is foreground 14 on background 1, giving 93;44. 0x9E adds the high bit,
  // which gives ;5 without iCE and background 9 (104) with it.
  const Case cases[] = {
      {"plain", 0x07, false, false, "\x1b[0;37;40mAB" + Spaces(78) + "\x1b[0m\n"},
      {"bright on blue", 0x1E, false, false,
       "\x1b[0;93;44mAB\x1b[0;37;40m" + Spaces(78) + "\x1b[0m\n"},
      {"blinking", 0x9E, false, false, "\x1b[0;93;44;5mAB\x1b[0;37;40m" + Spaces(78) + "\x1b[0m\n"},
      {"iCE", 0x9E, true, false, "\x1b[0;93;104mAB\x1b[0;37;40m" + Spaces(78) + "\x1b[0m\n"},
      {"24-bit", 0x9E, false, true,
       "\x1b[0;38;2;255;255;85;48;2;0;0;170;5mAB\x1b[0;38;2;170;170;170;48;2;0;0;0m" + Spaces(78) + "\x1b[0m\n"},
      {"24-bit iCE", 0xC6, true, true,
       "\x1b[0;38;2;170;85;0;48;2;255;85;85mAB\x1b[0;38;2;170;170;170;48;2;0;0;0m" + Spaces(78) + "\x1b[0m\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Cell> cells = Line("AB", c.attr);
    TerminalTextOptions options{c.trueColour ? TerminalColours::TrueColour : TerminalColours::Ansi16};
    EXPECT_EQ(PictureTerminalText({cells.data(), 1, c.ice}, options), c.want);
  }
}

TEST(PictureTerminalText, ShowsEveryCodeAsItsGlyphOneLinePerPictureLine) {
  // The explicit length of 7 keeps the leading NUL and every byte after it.
  std::vector<Cell> cells = Line(std::string("\x00\x01\x1b\x7f\xb0\xdb\xff", 7), 0x07);
  std::vector<Cell> second = Line("x", 0x07);
  cells.insert(cells.end(), second.begin(), second.end());
  std::string text = PictureTerminalText({cells.data(), 2, false}, {});
  // Seven glyphs plus 73 spaces fill 80 columns; code 0 shows as a space and 0xFF as a no-break
  // space.
  EXPECT_EQ(text, "\x1b[0;37;40m ☺←⌂░█\u00a0" + Spaces(73) + "\x1b[0m\n\x1b[0;37;40mx" + Spaces(79) + "\x1b[0m\n");
  // Nothing that a terminal would take as a control code reaches it.
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch == 0x1b) continue;
    EXPECT_TRUE(ch >= 0x20 || ch == '\n') << "byte " << int(ch) << " at " << i;
  }
}

TEST(PictureTerminalText, TrueColourFollowsColorterm) {
  const char* old = std::getenv("COLORTERM");
  // A copy is taken because setenv may invalidate the pointer getenv returned.
  std::string saved = old ? old : "";
  for (auto [value, want] : {std::pair{"truecolor", true}, {"24bit", true}, {"256", false}, {"", false}}) {
    setenv("COLORTERM", value, 1);
    EXPECT_EQ(TerminalHasTrueColour(), want) << value;
  }
  unsetenv("COLORTERM");
  EXPECT_FALSE(TerminalHasTrueColour());
  if (old) setenv("COLORTERM", saved.c_str(), 1);
}

}  // namespace
