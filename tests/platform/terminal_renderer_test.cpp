#include "platform/terminal_renderer.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <random>
#include <string>

#include "platform/bios.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/screen_memory.h"
#include "tests/support/machine_fixture.h"

#include "tests/support/vterm_screen.h"

namespace {

class TerminalRendererTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InvalidateTerminal(renderer);
  }

  // Renders the machine's screen as the backend does and returns the bytes.
  std::string Render() {
    std::string out;
    RenderFrame(renderer, CurrentScreenFrame(), &out);
    ClearScrollHints();
    return out;
  }

  void FillRandom(std::mt19937& rng, int rows) {
    for (int i = 0; i < rows * kScreenCols; ++i) gScreen.cells[i] = static_cast<Cell>(rng() & 0xFFFF);
  }

  // Rows with a distinct text each, as an editor's picture would have.
  void FillNumberedRows() {
    for (int y = 1; y <= gScreen.rows; ++y) {
      std::string text = "Row " + std::to_string(y) + " of the picture, with some drawing \xDB\xB1\xB0 and colour";
      for (int x = 1; x <= kScreenCols; ++x) {
        uint8_t ch = x <= static_cast<int>(text.size()) ? static_cast<uint8_t>(text[x - 1]) : ' ';
        *ScreenCellPtr(x, y) = MakeCell(ch, static_cast<uint8_t>((y % 7) + 1 + ((x / 10) % 8) * 16));
      }
    }
  }

  TerminalRenderer renderer;
};

TEST_F(TerminalRendererTest, AnUnchangedScreenSendsNothing) {
  std::mt19937 rng(7);
  FillRandom(rng, 25);
  EXPECT_FALSE(Render().empty());
  EXPECT_EQ(Render(), "");
  gConsole.cursorX = 40;
  gConsole.cursorY = 12;
  EXPECT_FALSE(Render().empty());
  EXPECT_EQ(Render(), "");
}

TEST_F(TerminalRendererTest, OneChangedCellIsACursorMoveAndAGlyph) {
  std::mt19937 rng(3);
  FillRandom(rng, 25);
  gBios.cursorShape = 0x2607;  // hidden: only the cell itself is sent
  Render();
  struct Case {
    int x, y;
    uint8_t ch;
    bool sameColours;
  };
  const Case cases[] = {{40, 12, 'A', true}, {1, 1, 0xDB, false}, {80, 25, 0x01, false}, {79, 3, 'z', true}};
  for (const Case& c : cases) {
    Cell old = *ScreenCellPtr(c.x, c.y);
    uint8_t attr = c.sameColours ? CellAttr(old) : static_cast<uint8_t>(CellAttr(old) ^ 0x11);
    *ScreenCellPtr(c.x, c.y) = MakeCell(c.ch, attr);
    std::string out = Render();
    EXPECT_LT(out.size(), 30u) << c.x << "," << c.y;
    EXPECT_GT(out.size(), 0u);
  }
}

TEST_F(TerminalRendererTest, ScrollingARegionSendsAScrollAndTheNewRow) {
  struct Case {
    const char* name;
    bool byIndex;
    int lines;  // > 0: DelLine at the top of the region, < 0: InsLine
  };
  const Case cases[] = {{"SU", false, 1}, {"SD", false, -1}, {"LF", true, 3}, {"RI", true, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetScreenMemory();
    InvalidateTerminal(renderer);
    renderer.scrollByIndex = c.byIndex;
    FillNumberedRows();
    size_t full = Render().size();
    SetWindow(1, 2, 80, 24);
    for (int i = 0; i < std::abs(c.lines); ++i) c.lines > 0 ? DelLine() : InsLine();
    FullWindow();
    std::string out = Render();
    EXPECT_LT(out.size(), full / 4) << "full repaint: " << full;
    EXPECT_NE(out.find("\x1b[2;24r"), std::string::npos);
  }
}

TEST_F(TerminalRendererTest, ATooSmallTerminalShowsAMessageUntilResized) {
  SetTerminalSize(renderer, 70, 30);
  std::string out = Render();
  EXPECT_NE(out.find("txq needs a terminal of at least 80 x 25; this one is 70 x 30"), std::string::npos);
  EXPECT_NE(out.find("press Esc twice to end txq"), std::string::npos) << out;
  EXPECT_EQ(Render(), "");  // shown once
  SetTerminalSize(renderer, 100, 24);
  EXPECT_NE(Render().find("this one is 100 x 24"), std::string::npos);
  SetTerminalSize(renderer, 80, 25);
  EXPECT_EQ(Render().find("txq needs"), std::string::npos);
}

// A terminal emulator to feed the renderer's bytes into.
using Emulator = VtermScreen;

// The PC's colours as the terminal should get them: the VGA palette, the
// nearest of the 256 colours, or the ANSI colour of the same name (bright
// ones as 8..15).
bool SameColour(const TerminalRenderer& r, const VTermColor& got, int colour) {
  static const uint32_t kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  static const int kAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  if (r.colours == TerminalColours::Colour256) return VTERM_COLOR_IS_INDEXED(&got) && got.indexed.idx == Nearest256(colour);
  if (r.colours == TerminalColours::TrueColour) {
    uint32_t rgb = (uint32_t{got.rgb.red} << 16) | (uint32_t{got.rgb.green} << 8) | got.rgb.blue;
    return VTERM_COLOR_IS_RGB(&got) && rgb == kVga[colour];
  }
  return VTERM_COLOR_IS_INDEXED(&got) && got.indexed.idx == kAnsi[colour];
}

// The first cell of the emulator that differs from the screen memory, as a
// message; empty when they agree.
std::string FirstDifference(const TerminalRenderer& r, const Emulator& term, int rows) {
  for (int y = 1; y <= rows; ++y) {
    for (int x = 1; x <= kScreenCols; ++x) {
      Cell c = *ScreenCellPtr(x, y);
      uint8_t attr = CellAttr(c);
      VTermScreenCell got = term.CellAt(x, y);
      uint32_t want = Cp437ToUnicode(CellChar(c));
      uint32_t shown = got.chars[0] == 0 ? ' ' : got.chars[0];
      if (want == 0) want = ' ';
      int fg = attr & 15;
      // The Linux console shows a bright background through the blink attribute.
      bool ice = r.iceColours && r.colours != TerminalColours::Linux;
      int bg = ice ? (attr >> 4) & 15 : (attr >> 4) & 7;
      bool blink = !ice && (attr & 0x80);
      std::string where = "cell " + std::to_string(x) + "," + std::to_string(y) + " (char " +
                          std::to_string(CellChar(c)) + ", attr " + std::to_string(attr) + "): ";
      if (shown != want) return where + "shows U+" + std::to_string(shown) + ", wants U+" + std::to_string(want);
      if (got.width != 1) return where + "is " + std::to_string(got.width) + " columns wide";
      if (!SameColour(r, got.fg, fg)) return where + "foreground differs";
      if (!SameColour(r, got.bg, bg)) return where + "background differs";
      if (static_cast<bool>(got.attrs.blink) != blink) return where + "blink differs";
    }
  }
  return {};
}

void ExpectCursor(const Emulator& term, const ScreenFrame& f) {
  bool hidden = ((f.cursorShape >> 8) & 0x20) != 0;
  EXPECT_EQ(term.cursorVisible, hidden ? 0 : 1);
  if (hidden) return;
  EXPECT_EQ(term.CursorX(), f.cursorX);
  EXPECT_EQ(term.CursorY(), f.cursorY);
  int start = (f.cursorShape >> 8) & 0x1F;
  EXPECT_EQ(term.cursorShape, start <= 3 ? VTERM_PROP_CURSORSHAPE_BLOCK : VTERM_PROP_CURSORSHAPE_UNDERLINE);
}

struct ColourMode {
  const char* name;
  TerminalColours colours;
  bool ice;
};
const ColourMode kColourModes[] = {
    {"16 colours", TerminalColours::Ansi16, false},  {"24-bit", TerminalColours::TrueColour, false},
    {"iCE 16", TerminalColours::Ansi16, true},       {"iCE 24-bit", TerminalColours::TrueColour, true},
    {"256", TerminalColours::Colour256, false},      {"iCE 256", TerminalColours::Colour256, true},
    {"Linux console", TerminalColours::Linux, false}, {"iCE Linux console", TerminalColours::Linux, true}};

// Random screens, then random changes of every size, in each colour mode:
// after every update the emulator must show exactly the screen memory.
TEST_F(TerminalRendererTest, TheTerminalShowsTheScreenMemoryAfterEveryUpdate) {
  for (const ColourMode& mode : kColourModes) {
    SCOPED_TRACE(mode.name);
    Emulator term(80, 25);
    InvalidateTerminal(renderer);
    renderer.colours = mode.colours;
    renderer.iceColours = mode.ice;
    std::mt19937 rng(1234);
    FillRandom(rng, 25);
    for (int step = 0; step < 60; ++step) {
      switch (step % 5) {
        case 0: FillRandom(rng, 25); break;
        case 1: *ScreenCellPtr(1 + rng() % 80, 1 + rng() % 25) = static_cast<Cell>(rng()); break;
        case 2:
          for (int i = 0; i < 40; ++i) *ScreenCellPtr(1 + rng() % 80, 1 + rng() % 25) = static_cast<Cell>(rng());
          break;
        case 3: {  // a run of one colour, as text output makes
          int y = 1 + rng() % 25, x = 1 + rng() % 60;
          uint8_t attr = static_cast<uint8_t>(rng());
          for (int i = 0; i < 20; ++i) *ScreenCellPtr(x + i, y) = MakeCell(static_cast<uint8_t>('a' + i), attr);
          break;
        }
        case 4: {  // colours changed with small gaps between the changes
          int y = 1 + rng() % 25;
          for (int x = 1; x <= 80; x += 1 + rng() % 6) {
            Cell* cell = ScreenCellPtr(x, y);
            *cell = MakeCell(CellChar(*cell), static_cast<uint8_t>(rng()));
          }
          break;
        }
      }
      gConsole.cursorX = 1 + rng() % 80;
      gConsole.cursorY = 1 + rng() % 25;
      const uint16_t shapes[] = {0x0607, 0x0007, 0x2607, 0x0B0C, 0x0307};
      gBios.cursorShape = shapes[rng() % 5];
      ScreenFrame frame = CurrentScreenFrame();
      term.Feed(Render());
      std::string diff = FirstDifference(renderer, term, 25);
      ASSERT_EQ(diff, "") << "step " << step;
      ExpectCursor(term, frame);
    }
  }
}

TEST_F(TerminalRendererTest, ScrolledRegionsEndUpRightInTheTerminal) {
  struct Case {
    const char* name;
    bool byIndex;
    int top, bottom, lines;  // window rows and how often to delete (> 0) or insert (< 0) a line
  };
  const Case cases[] = {
      {"editor view up", false, 2, 24, 1},   {"editor view down", false, 2, 24, -1}, {"several at once", false, 2, 24, 5},
      {"whole screen", false, 1, 25, 2},     {"by index up", true, 3, 20, 2},       {"by index down", true, 3, 20, -3},
      {"small window", false, 10, 12, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Emulator term(80, 25);
    ResetScreenMemory();
    InvalidateTerminal(renderer);
    renderer.scrollByIndex = c.byIndex;
    FillNumberedRows();
    // Blank rows at the bottom of the view and a status row in another
    // colour below it: a row that scrolls in must not be taken for blank.
    for (int y = 20; y <= 24; ++y)
      for (int x = 1; x <= 80; ++x) *ScreenCellPtr(x, y) = MakeCell(' ', 0x07);
    for (int x = 1; x <= 80; ++x) *ScreenCellPtr(x, 25) = MakeCell('=', 0x30);
    term.Feed(Render());
    SetWindow(1, c.top, 80, c.bottom);
    SetTextAttr(0x07);
    for (int i = 0; i < std::abs(c.lines); ++i) {
      GotoXY(1, 1);
      c.lines > 0 ? DelLine() : InsLine();
    }
    GotoXY(3, 1);
    SetTextAttr(0x1E);
    WriteStr("new text");
    FullWindow();
    term.Feed(Render());
    EXPECT_EQ(FirstDifference(renderer, term, 25), "");
  }
}

TEST_F(TerminalRendererTest, ScrollsThatCostMoreThanTheyGainAreLeftOut) {
  Emulator term(80, 25);
  FillNumberedRows();
  term.Feed(Render());
  SetWindow(1, 2, 80, 24);
  DelLine();
  FullWindow();
  std::mt19937 rng(5);
  FillRandom(rng, 25);  // everything changed anyway: the scroll would be wasted
  std::string out = Render();
  EXPECT_EQ(out.find("\x1b[2;24r"), std::string::npos);
  term.Feed(out);
  EXPECT_EQ(FirstDifference(renderer, term, 25), "");
}

TEST_F(TerminalRendererTest, ResizesAndModeChangesRepaintEverything) {
  Emulator term(80, 50);
  SetTerminalSize(renderer, 80, 50);
  std::mt19937 rng(9);
  FillRandom(rng, 25);
  term.Feed(Render());
  EXPECT_EQ(FirstDifference(renderer, term, 25), "");
  SetTextMode(50);
  FillRandom(rng, 50);
  term.Feed(Render());
  EXPECT_EQ(FirstDifference(renderer, term, 50), "");
  // The terminal was cleared behind our back (a child program): repaint.
  term.Feed("\x1b[0m\x1b[H\x1b[2Jgarbage");
  InvalidateTerminal(renderer);
  term.Feed(Render());
  EXPECT_EQ(FirstDifference(renderer, term, 50), "");
  // Too small for 50 rows, then big enough again.
  SetTerminalSize(renderer, 80, 40);
  term.Feed(Render());
  SetTerminalSize(renderer, 80, 50);
  term.Feed(Render());
  EXPECT_EQ(FirstDifference(renderer, term, 50), "");
}

// An editor's frame after a key: a cell or two at the cursor and the
// cursor's position in the status line. Once the status line has been
// written, the way there is the saved cursor (ESC 8, colours included), not
// a cursor address and a colour change; the emulator shows the same screen.
TEST_F(TerminalRendererTest, StatusLineUpdatesGoThroughTheSavedCursor) {
  for (const ColourMode& mode : kColourModes) {
    SCOPED_TRACE(mode.name);
    Emulator term(80, 25);
    InvalidateTerminal(renderer);
    renderer.colours = mode.colours;
    renderer.iceColours = mode.ice;
    FillNumberedRows();
    for (int x = 1; x <= 80; ++x) *ScreenCellPtr(x, 25) = MakeCell(' ', 0x1F);
    gBios.cursorShape = 0x0607;
    std::string lastSteps;
    for (int step = 0; step < 40; ++step) {
      int x = 2 + step % 70, y = 2 + step % 23;
      *ScreenCellPtr(x, y) = MakeCell(static_cast<uint8_t>('a' + step % 26), 0x0E);
      std::string digits = std::to_string(x);
      for (size_t i = 0; i < digits.size(); ++i)
        *ScreenCellPtr(3 + static_cast<int>(i), 25) = MakeCell(static_cast<uint8_t>(digits[i]), 0x1F);
      gConsole.cursorX = x + 1;
      gConsole.cursorY = y;
      std::string out = Render();
      term.Feed(out);
      ASSERT_EQ(FirstDifference(renderer, term, 25), "") << "step " << step;
      ExpectCursor(term, CurrentScreenFrame());
      if (step >= 20) lastSteps += out;
    }
    EXPECT_NE(lastSteps.find("\x1b" "8"), std::string::npos);
    EXPECT_EQ(lastSteps.find("\x1b[25;"), std::string::npos);
  }
}

TEST_F(TerminalRendererTest, TheCursorFollowsPositionAndShape) {
  Emulator term(80, 25);
  struct Case {
    int x, y;
    uint16_t shape;
  };
  const Case cases[] = {{1, 1, 0x0607}, {80, 25, 0x0007}, {40, 13, 0x2607}, {41, 13, 0x0607},
                        {2, 2, 0x0D0E}, {80, 1, 0x0307},  {1, 25, 0x0607}};
  for (const Case& c : cases) {
    gConsole.cursorX = c.x;
    gConsole.cursorY = c.y;
    gBios.cursorShape = c.shape;
    term.Feed(Render());
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    ExpectCursor(term, CurrentScreenFrame());
  }
}

}  // namespace
