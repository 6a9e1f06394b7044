// The options that choose a window or the terminal: taken out of the
// arguments, checked, and the choice made without a terminal.
#include "cli/window_options.h"

#include <gtest/gtest.h>

namespace {

// Display options are removed from args and everything else stays in order, including the slash
// option. "--scale 3" takes its value from the next argument, while "--letter-spacing=9" carries
// it inline.
TEST(WindowOptions, AreTakenOutOfTheArguments) {
  std::vector<std::string> args = {"--window", "--scale", "3", "pic.ans", "--letter-spacing=9", "/IMPORT=x.cfg"};
  DisplayRequest r;
  std::string error;
  ASSERT_TRUE(TakeDisplayOptions(&args, &r, &error)) << error;
  EXPECT_EQ(args, (std::vector<std::string>{"pic.ans", "/IMPORT=x.cfg"}));
  EXPECT_TRUE(r.window);
  EXPECT_EQ(r.options.scale, 3);
  EXPECT_EQ(r.options.letterSpacing, 9);
  // Full screen stays off unless asked for.
  EXPECT_FALSE(r.options.fullScreen);
}

TEST(WindowOptions, AnyWindowOptionAsksForTheWindow) {
  // Each of these options alone sets window, without --window; "picture" is accepted as a
  // letter-spacing value.
  for (const char* option : {"--scale=2", "--full-screen", "--letter-spacing=picture"}) {
    std::vector<std::string> args = {option};
    DisplayRequest r;
    std::string error;
    ASSERT_TRUE(TakeDisplayOptions(&args, &r, &error)) << option << ": " << error;
    EXPECT_TRUE(r.window) << option;
    EXPECT_TRUE(args.empty());
  }
}

TEST(WindowOptions, RefusesWhatMakesNoSense) {
  // Refused: a missing value, scales 0 and 17, trailing letters after a number, letter spacing 10,
  // and --terminal-only together with any window request.
  const std::vector<std::vector<std::string>> bad = {
      {"--scale"}, {"--scale", "0"}, {"--scale", "17"}, {"--scale=2x"}, {"--letter-spacing", "10"},
      {"--terminal-only", "--window"}, {"--terminal-only", "--scale=2"},
  };
  // Taken by value, because TakeDisplayOptions edits the list it is given.
  for (std::vector<std::string> args : bad) {
    DisplayRequest r;
    std::string error;
    EXPECT_FALSE(TakeDisplayOptions(&args, &r, &error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(WindowOptions, WithoutATerminalTheWindowOpensWhereADisplayIs) {
  struct Case {
    bool window, terminalOnly, haveTerminal, haveDisplay, expected;
  };
  // The window opens when asked for, or when there is no terminal but a display, and never under
  // --terminal-only.
  const Case cases[] = {
      {false, false, true, true, false},    // a terminal: the default
      {true, false, true, true, true},      // asked for
      {false, false, false, true, true},    // a desktop launcher
      {false, false, false, false, false},  // nowhere to show: the terminal's message
      {false, true, false, true, false},    // --terminal-only refuses
  };
  for (const Case& c : cases) {
    DisplayRequest r;
    r.window = c.window;
    r.terminalOnly = c.terminalOnly;
    EXPECT_EQ(ChooseWindow(r, c.haveTerminal, c.haveDisplay), c.expected)
        << c.window << c.terminalOnly << c.haveTerminal << c.haveDisplay;
  }
}

}  // namespace
