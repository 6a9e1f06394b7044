/*
 * Tests for the layer that puts the PC's 16 colours on a terminal. They check that mode names read
 * back through ParseTerminalColours and that ChooseTerminalColours picks a mode, with a reason,
 * from a ColourEnvironment and the ColourReplies. They check that TakeTerminalReplies pulls the
 * colour answers out of the input bytes. The rest covers the OSC 4 palette sequence and its reset,
 * and feeds AppendSgrColour's output to libvterm to compare the cell's colours with VgaColour.
 */
#include "platform/terminal_colours.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/terminal_replies.h"
#include "platform/vga_palette.h"

namespace {

// Entry 16..255 of the 256-colour palette: the 6x6x6 cube, then 24 greys.
Rgb Xterm256(int i) {
  if (i >= 232) {
    // The 24 greys step by 10 from 8: entry 232 is 8, entry 255 is 8 + 10 * 23 = 238.
    auto g = static_cast<uint8_t>(8 + 10 * (i - 232));
    return Rgb{g, g, g};
  }
  // The cube's six levels are 0, 95, 135, 175, 215 and 255: level 1 is 55 + 40 = 95.
  auto level = [](int n) { return static_cast<uint8_t>(n == 0 ? 0 : 55 + 40 * n); };
  // Red is c / 36, green (c / 6) % 6 and blue c % 6: entry 196 gives c = 180, so levels 5, 0, 0,
  // which is 255, 0, 0.
  int c = i - 16;
  return Rgb{level(c / 36), level((c / 6) % 6), level(c % 6)};
}

TEST(TerminalColoursTest, ModeNamesReadBackAsTheyAreWritten) {
  for (TerminalColours mode : {TerminalColours::Ansi16, TerminalColours::Palette, TerminalColours::Colour256,
                               TerminalColours::TrueColour, TerminalColours::Linux}) {
    TerminalColours got = TerminalColours::Ansi16;
    EXPECT_TRUE(ParseTerminalColours(TerminalColoursName(mode), &got)) << TerminalColoursName(mode);
    EXPECT_EQ(got, mode);
  }
  struct Case {
    const char* name;
    bool ok;
    TerminalColours mode;
  };
  // Some aliases are accepted and case matters, since "Palette" is refused. A failing case expects
  // Ansi16, the value got starts with, so a failed parse must not write another mode.
  const Case cases[] = {{"truecolor", true, TerminalColours::TrueColour},
                        {"24bit", true, TerminalColours::TrueColour},
                        {"Palette", false, TerminalColours::Ansi16},
                        {"", false, TerminalColours::Ansi16},
                        {"88", false, TerminalColours::Ansi16}};
  for (const Case& c : cases) {
    TerminalColours got = TerminalColours::Ansi16;
    EXPECT_EQ(ParseTerminalColours(c.name, &got), c.ok) << c.name;
    EXPECT_EQ(got, c.mode) << c.name;
  }
}

// What the environment and the terminal's answers make of the colours, and
// whether the terminal is asked at all.
TEST(TerminalColoursTest, TheChoiceFollowsTheEnvironmentThenTheAnswers) {
  // asked with no answer set stands for a terminal that was asked and said nothing; a default
  // ColourReplies stands for one never asked, as the "not asked" case shows.
  ColourReplies none;
  none.asked = true;
  // Each variant is copied from none, so all of them carry asked = true.
  ColourReplies direct = none, rgb = none, palette = none, directAndPalette = none;
  direct.directColour = true;
  rgb.rgbCapability = true;
  palette.paletteAnswer = true;
  directAndPalette.directColour = directAndPalette.paletteAnswer = true;
  struct Case {
    const char* name;
    ColourEnvironment env;
    ColourReplies replies;
    bool ask;
    TerminalColours want;
    const char* reasonHas;
  };
  // The fields of env are TERM, COLORTERM, TXQ_COLOURS and the TXQ.CFG setting. The cases rank
  // them: the variable over the setting, both over a Linux TERM, that over COLORTERM, and the
  // answers last. A value that is not understood falls through to asking, with the reason saying
  // so. ask is false whenever the environment alone decides.
  const Case cases[] = {
      {"default xterm", {"xterm", nullptr, nullptr, {}}, palette, true, TerminalColours::Palette, "VGA"},
      {"24-bit kept", {"xterm-kitty", nullptr, nullptr, {}}, directAndPalette, true, TerminalColours::TrueColour,
       "DECRQSS"},
      {"RGB capability", {"xterm-direct", nullptr, nullptr, {}}, rgb, true, TerminalColours::TrueColour, "XTGETTCAP"},
      {"24-bit without palette", {"xterm", nullptr, nullptr, {}}, direct, true, TerminalColours::TrueColour, "DECRQSS"},
      {"no answers", {"xterm-256color", nullptr, nullptr, {}}, none, true, TerminalColours::Colour256, "256"},
      {"not asked", {"xterm", nullptr, nullptr, {}}, ColourReplies{}, true, TerminalColours::Colour256, "not asked"},
      {"COLORTERM", {"xterm", "truecolor", nullptr, {}}, none, false, TerminalColours::TrueColour, "COLORTERM"},
      {"COLORTERM 24bit", {"xterm", "24bit", nullptr, {}}, palette, false, TerminalColours::TrueColour, "COLORTERM"},
      {"COLORTERM other", {"xterm", "yes", nullptr, {}}, palette, true, TerminalColours::Palette, "VGA"},
      {"Linux console", {"linux", nullptr, nullptr, {}}, none, false, TerminalColours::Linux, "blink"},
      {"Linux console, 16 colours", {"linux-16color", "truecolor", nullptr, {}}, none, false, TerminalColours::Linux,
       "blink"},
      {"by hand", {"xterm", "truecolor", "palette", {}}, none, false, TerminalColours::Palette, "TXQ_COLOURS=palette"},
      {"by hand on the console", {"linux", nullptr, "16", {}}, none, false, TerminalColours::Ansi16, "TXQ_COLOURS"},
      {"by hand, not understood", {"xterm", nullptr, "lots", {}}, palette, true, TerminalColours::Palette,
       "TXQ_COLOURS=lots is not"},
      {"set in TXQ.CFG", {"xterm", "truecolor", nullptr, "PALETTE"}, none, false, TerminalColours::Palette,
       "TERMINALCOLOURS = PALETTE"},
      {"TXQ.CFG says 24BIT", {"xterm", nullptr, nullptr, "24BIT"}, palette, false, TerminalColours::TrueColour,
       "TXQ.CFG"},
      {"the variable before the setting", {"xterm", nullptr, "16", "256"}, none, false, TerminalColours::Ansi16,
       "TXQ_COLOURS=16"},
      {"AUTO asks the terminal", {"xterm", nullptr, nullptr, "AUTO"}, palette, true, TerminalColours::Palette,
       "VGA"},
      {"setting not understood", {"xterm", nullptr, nullptr, "LOTS"}, palette, true, TerminalColours::Palette,
       "TERMINALCOLOURS = LOTS in TXQ.CFG is not"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ShouldAskAboutColours sees only the environment, so the answers cannot change whether the
    // terminal is asked.
    EXPECT_EQ(ShouldAskAboutColours(c.env), c.ask);
    ColourChoice got = ChooseTerminalColours(c.env, c.replies);
    EXPECT_EQ(TerminalColoursName(got.mode), std::string(TerminalColoursName(c.want)));
    // Only a part of the reason is checked, so its wording can change around that part.
    EXPECT_NE(got.reason.find(c.reasonHas), std::string::npos) << got.reason;
  }
}

// The answers of real terminals to the colour questions, as they are taken
// out of the input.
TEST(TerminalColoursTest, AnswersToTheColourQuestionsAreRecognised) {
  struct Case {
    const char* name;
    std::string in;
    std::string left;
    bool direct, rgb, palette, da;
  };
  // A DECRQSS answer counts as direct colour only if it echoes the test colour 1, 2, 3, in colon
  // or semicolon form; 1;2;4 does not count. A 0+r answer to XTGETTCAP is a refusal, and a 1+r
  // answer counts. OSC 4 answers count whether they end in ST or BEL. Incomplete sequences stay in
  // the bytes for the next read.
  const Case cases[] = {
      {"xterm, indexed colour", "\x1bP1$r0;48;5;16m\x1b\\\x1bP0+r524742\x1b\\\x1b]4;6;rgb:cdcd/cdcd/0000\x1b\\\x1b[?64;1c",
       "", false, false, true, true},
      {"xterm, direct colour", "\x1bP1$r0;48:2::1:2:3m\x1b\\\x1b[?64c", "", true, false, false, true},
      {"kitty", "\x1bP1$r0;48:2:1:2:3m\x1b\\\x1bP1+r524742=382F382F38\x1b\\\x1b]4;6;rgb:aa/55/00\a\x1b[?62;c", "",
       true, true, true, true},
      {"semicolons", "\x1bP1$r48;2;1;2;3m\x1b\\", "", true, false, false, false},
      {"another colour kept", "\x1bP1$r48;2;1;2;4m\x1b\\", "", false, false, false, false},
      {"refused", "\x1bP0$r\x1b\\\x1b[?6c", "", false, false, false, true},
      {"Tc", "\x1bP1+r5463\x1b\\", "", false, true, false, false},
      {"keys around", "a\x1b]4;6;rgb:00/00/00\x1b\\b", "ab", false, false, true, false},
      {"not complete yet", "\x1bP1$r0;48", "\x1bP1$r0;48", false, false, false, false},
      {"palette not complete yet", "x\x1b]4;6;rgb:0", "x\x1b]4;6;rgb:0", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = c.in;
    TerminalReplies replies;
    // Recognised answers are removed from bytes, and other input such as keys is left in place.
    TakeTerminalReplies(&bytes, &replies);
    EXPECT_EQ(bytes, c.left);
    EXPECT_EQ(replies.colours.directColour, c.direct);
    EXPECT_EQ(replies.colours.rgbCapability, c.rgb);
    EXPECT_EQ(replies.colours.paletteAnswer, c.palette);
    EXPECT_EQ(replies.deviceAttributes, c.da);
  }
}

// OSC 4 sets each ANSI colour to the VGA colour of the same name: ANSI 3
// (yellow, the PC's brown) to AA5500, ANSI 12 (bright blue) to 5555FF.
TEST(TerminalColoursTest, ThePaletteSequenceSetsTheVgaColoursAndTheResetGivesThemBack) {
  std::string s = VgaPaletteBytes();
  // The sequence must be one OSC 4 ended by ST, holding entries of the form index;rgb:RR/GG/BB
  // separated by semicolons.
  ASSERT_EQ(s.substr(0, 4), "\x1b]4;");
  ASSERT_EQ(s.substr(s.size() - 2), "\x1b\\");
  std::map<int, unsigned> set;
  size_t i = 4;
  while (i < s.size() - 2) {
    int index = 0;
    unsigned r = 0, g = 0, b = 0;
    int used = 0;
    // %n is not counted in sscanf's result, so 4 means all four values were read, and used is how
    // far to step on.
    ASSERT_EQ(std::sscanf(s.c_str() + i, "%d;rgb:%2x/%2x/%2x%n", &index, &r, &g, &b, &used), 4) << s.substr(i);
    // No index may be set twice; together with the size check this means exactly 0..15 each once.
    EXPECT_EQ(set.count(index), 0u) << index;
    // Packed as 0xRRGGBB to compare with the table below.
    set[index] = (r << 16) | (g << 8) | b;
    i += static_cast<size_t>(used);
    if (s[i] == ';') ++i;
  }
  ASSERT_EQ(set.size(), 16u);
  // Indexed by ANSI number, not by PC number: ANSI 1 (red) is VGA red AA0000, and ANSI 4 (blue) is
  // 0000AA.
  const unsigned kByAnsiNumber[16] = {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
                                      0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};
  for (int n = 0; n < 16; ++n) EXPECT_EQ(set[n], kByAnsiNumber[n]) << "ANSI colour " << n;
  // OSC 104 with no index resets every palette entry.
  EXPECT_EQ(ResetPaletteBytes(), "\x1b]104\x1b\\");
}

// The SGRs of each mode, read by a terminal emulator: the cell gets the VGA
// colour (24-bit), the ANSI colour of the same name (16, palette, Linux) or
// a 256-colour entry close to the VGA colour.
TEST(TerminalColoursTest, EachModeSelectsTheRightColourInATerminal) {
  for (TerminalColours mode : {TerminalColours::Ansi16, TerminalColours::Palette, TerminalColours::Colour256,
                               TerminalColours::TrueColour, TerminalColours::Linux}) {
    SCOPED_TRACE(TerminalColoursName(mode));
    for (int colour = 0; colour < 16; ++colour) {
      SCOPED_TRACE(colour);
      // A new one-row terminal for each colour, so no attribute or colour carries over from the
      // last SGR.
      VTerm* vt = vterm_new(1, 4);
      vterm_set_utf8(vt, 1);
      VTermScreen* screen = vterm_obtain_screen(vt);
      vterm_screen_reset(screen, 1);
      // The foreground and then the background go into one SGR, and the X printed after it takes
      // both into cell 0,0.
      std::string sgr = "\x1b[";
      AppendSgrColour(&sgr, colour, false, mode);
      sgr += ';';
      AppendSgrColour(&sgr, colour, true, mode);
      sgr += "mX";
      vterm_input_write(vt, sgr.data(), sgr.size());
      VTermScreenCell cell;
      vterm_screen_get_cell(screen, VTermPos{0, 0}, &cell);
      Rgb want = VgaColour(colour);
      VTermColor fg = cell.fg, bg = cell.bg;
      switch (mode) {
        case TerminalColours::TrueColour:
          ASSERT_TRUE(VTERM_COLOR_IS_RGB(&fg));
          EXPECT_EQ(fg.rgb.red, want.r);
          EXPECT_EQ(fg.rgb.green, want.g);
          EXPECT_EQ(fg.rgb.blue, want.b);
          break;
        case TerminalColours::Colour256: {
          ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&fg));
          EXPECT_GE(fg.indexed.idx, 16);  // 0..15 are the terminal's own, whatever they are
          // The same PC colour must map to the same entry whether it is used as foreground or
          // background.
          EXPECT_EQ(fg.indexed.idx, bg.indexed.idx);
          // The entry as xterm, kitty and tmux define it (libvterm's cube differs).
          Rgb got = Xterm256(fg.indexed.idx);
          // With a tolerance of 12 per channel, VGA AA (170) matches cube level 175 off by 5, and
          // 55 (85) matches level 95 off by 10.
          EXPECT_LE(std::abs(got.r - want.r), 12);
          EXPECT_LE(std::abs(got.g - want.g), 12);
          EXPECT_LE(std::abs(got.b - want.b), 12);
          break;
        }
        default: {
          // colour & 8 adds 8 for the bright half, so PC colours 8..15 land on ANSI 8..15.
          int ansi = AnsiColourIndex(colour) + (colour & 8);
          ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&fg));
          EXPECT_EQ(fg.indexed.idx, ansi);
          // The console ignores bright backgrounds by SGR: the caller adds blink.
          EXPECT_EQ(bg.indexed.idx, mode == TerminalColours::Linux ? ansi & 7 : ansi);
          break;
        }
      }
      // Freed inside the loop because a new terminal is made for every colour of every mode.
      vterm_free(vt);
    }
  }
}

}  // namespace
