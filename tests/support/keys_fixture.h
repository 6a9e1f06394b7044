// Editor behaviour written as a small text file: settings, starting page
// lines, keys typed and what the screen shows after them. tests/fixtures/
// README.md describes the format; one runner (tests/editor/core/keys_fixture_test.cpp)
// runs every such file on the headless editor.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

struct FixtureStep {
  enum class Kind {
    Set, Terminal, PageLine, Keys, ExpectRow, ExpectCell, ExpectCursor, ExpectStatus,
    Program, ExpectFile, ExpectEnded,
    RememberScreen, ExpectScreen,  // the whole screen memory, kept under a name in text
    Open,                          // the home directory's file (text) on the editor's command line
    HomeFile,
    Glyph, FontMargins,  // the font in memory when the editor starts
    Mouse,               // mouse actions (mice), sent as the keys are
    DisplaySize,         // the display's columns (x) and rows (y) when the program starts
    Resize,              // the display takes columns x, rows y while the program runs
    Pause,               // the user does nothing for x milliseconds
  };
  Kind kind = Kind::Keys;
  int line = 0;               // in the fixture file
  std::string text;           // setting line, page text, expected row text, status or file part, program name
  std::string file;           // the home directory's file an ExpectFile looks in or a HomeFile writes
  std::vector<KeyEvent> keys;
  std::vector<MouseInput> mice;
  int x = 0, y = 0;           // cell or cursor position; page line number or terminal rows in y
  int ch = -1;                // expected character, -1: any
  int attr = -1;              // expected attribute, -1: any
  // A glyph: code in ch, width and height in x and y, cells' characters in
  // text, their attributes (one for all, or one a cell) and the baseline.
  std::vector<int> attrs;
  int baseline = 0;
};

// Something the fixture said that did not hold (or could not be read), at a
// line of its file.
struct FixtureFailure {
  int line = 0;
  std::string message;
};

struct KeysFixture {
  std::vector<FixtureStep> steps;
  std::vector<FixtureFailure> errors;  // lines that could not be read
};

KeysFixture ParseKeysFixture(std::string_view text);
// The key a name stands for: the names the key viewer shows ("Alt-I",
// "Ins", "Enter", "Ctrl-A"), in any case. False for an unknown name.
bool KeyByName(std::string_view name, KeyEvent* key);
// Where the program runs: the headless machine, or the window backend driven
// headless (WindowMachine), which takes the keys as SDL keyboard events and
// must show the screen as the PNG rendering does after every keys step.
enum class FixtureDisplay { Headless, Window };

// Starts the program (the editor unless a "program txqcfg" step names the
// configuration program) with the fixture's settings and runs its steps;
// the expectations that failed.
std::vector<FixtureFailure> RunKeysFixture(const KeysFixture& fixture, FixtureDisplay display = FixtureDisplay::Headless);
// Whether the window backend can run here (SDL2 with its offscreen or dummy
// video driver); the reason when not.
bool WindowFixturesPossible(std::string* why);
