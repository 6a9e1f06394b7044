/*
 * Checks the text-screen helpers on a fresh machine: cell reads and writes by one-based column and
 * row, attribute changes, text colours, the cursor shape, centred output and the time-of-day text.
 * The fixture sets up the keyboard and screen access before each test, and the monochrome test
 * repeats that setup after changing the video mode.
 */
#include "common/screen_access.h"

#include <gtest/gtest.h>

#include "common/keyboard.h"
#include "common/text_output.h"
#include "platform/headless_session.h"
#include "tests/support/machine_fixture.h"

namespace {

class ScreenAccessTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitKeyboard();
    InitScreenAccess();
  }
};

TEST_F(ScreenAccessTest, ForegroundAloneClearsBlinkBackgroundAloneKeepsIt) {
  struct Case {
    uint8_t before;
    bool fore;
    int colour;
    uint8_t after;
  };
  // Traced for 0x9E: the foreground write keeps background 1, drops the high bit and gives 0x14,
  // while the background write keeps the high bit and foreground 0xE and gives 0xBE.
  const Case cases[] = {
      {0x9E, true, 4, 0x14},   // blink cleared, background kept
      {0x9E, false, 3, 0xBE},  // blink and foreground kept
      {0x1F, false, 0, 0x0F},
      {0x07, true, 15, 0x0F},
  };
  for (const Case& c : cases) {
    PutCell(4, 3, MakeCell('x', c.before));
    if (c.fore)
      SetCellFore(4, 3, c.colour);
    else
      SetCellBack(4, 3, c.colour);
    EXPECT_EQ(GetAttr(4, 3), c.after) << std::hex << int(c.before);
    EXPECT_EQ(GetChar(4, 3), 'x');
  }
}

TEST_F(ScreenAccessTest, CellOperationsAddressColumnAndRow) {
  // Column 80, row 25 is the last cell, index 24 * 80 + 79 = 1999; the attribute is the high byte,
  // so colours 2 on 5 with 'B' make 0x52 and 0x42.
  PutCell(80, 25, 0x1E41);
  EXPECT_EQ(gScreen.cells[24 * 80 + 79], 0x1E41);
  PutChar(80, 25, 'B');
  PutColors(80, 25, 2, 5);
  EXPECT_EQ(GetCell(80, 25), 0x5242);
  EXPECT_EQ(GetBack(80, 25), 5);
  PutText(1, 2, "Hi");
  EXPECT_EQ(ScreenText(1, 2, 2), "Hi");
  HighlightRun(1, 2, 2, true);
  EXPECT_EQ(GetAttr(2, 2), 15 + 16 * 3);
  // A run of length 0 leaves column 1 at the 0x3F just set above.
  HighlightRun(1, 2, 0, false);
  EXPECT_EQ(GetAttr(1, 2), 15 + 16 * 3);
}

TEST_F(ScreenAccessTest, TextColoursAreNotMasked) {
  SetTextColors(14, 9);
  // Background 9 is kept whole, so 14 + 16 * 9 = 0x9E has its high bit set.
  EXPECT_EQ(TextAttr(), 14 + 16 * 9);
}

TEST_F(ScreenAccessTest, CursorShapeHidesAndComesBack) {
  ShowCursor(false);
  // Hiding adds 0x2000 to the shape 0x0607; showing takes it off again.
  EXPECT_EQ(GetCursorShape(), 0x2607);
  ShowCursor(true);
  EXPECT_EQ(GetCursorShape(), 0x0607);
}

TEST_F(ScreenAccessTest, MonochromeModeUsesItsOwnSegmentAndCursor) {
  gBios.videoMode = 7;
  // The fixture already set up the default mode, so both setups run again after mode 7 is set.
  InitKeyboard();
  InitScreenAccess();
  EXPECT_EQ(gScreenAccess.VideoSegment, 0xB000);
  EXPECT_FALSE(gScreenAccess.colourScreen);
  RestoreCursor();
  EXPECT_EQ(GetCursorShape(), 0x0A0B);
}

TEST_F(ScreenAccessTest, CentredTextStartsWhereTheRuleSays) {
  struct Case {
    size_t length;
    int column;
  };
  for (Case c : {Case{80, 1}, Case{9, 36}, Case{1, 40}, Case{0, 40}}) {
    GotoXY(50, 3);
    // Length 9 starts at column 36, so the cursor ends at 45; length 80 would end at 81, past the
    // row, so only the row is checked.
    WriteCentred(std::string(c.length, 'x'));
    // The cursor lands just after the text (or wrapped to the next row).
    int end = c.column + static_cast<int>(c.length);
    if (end <= 80) {
      EXPECT_EQ(WhereX(), end) << c.length;
    } else {
      EXPECT_EQ(WhereY(), 4) << c.length;
    }
  }
}

TEST_F(ScreenAccessTest, TimeTextHasTwoDigitFields) {
  auto& quiet = static_cast<HeadlessBackend&>(CurrentBackend());
  int64_t saved = quiet.timeOfDayBaseMs;
  // Time of day is this base plus clockMs, so the base becomes 32707000 ms minus the clock; it is
  // put back for later tests.
  quiet.timeOfDayBaseMs = (9 * 3600 + 5 * 60 + 7) * 1000LL - quiet.clockMs;
  EXPECT_EQ(TimeText(), "09:05:07");
  quiet.timeOfDayBaseMs = saved;
}

}  // namespace
