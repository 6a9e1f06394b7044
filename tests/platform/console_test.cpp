/*
 * Checks the windowed text console on the headless machine: cursor positions relative to a window,
 * clearing, wrapping and scrolling inside a window, line insert and delete with the scroll hints
 * they record for the terminal, and teletype control characters. Coordinates are 1-based and
 * screen rows are 80 columns wide. FillLetterRows gives rows 1 to 5 one letter each, so any
 * movement of rows can be read back from their contents.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/headless_session.h"
#include "tests/support/machine_fixture.h"

namespace {

class ConsoleTest : public MachineTest {};

// Fills rows 1..5 with the letters A..E across the whole width.
void FillLetterRows() {
  for (int y = 1; y <= 5; ++y)
    for (int x = 1; x <= 80; ++x) *ScreenCellPtr(x, y) = MakeCell(static_cast<uint8_t>('A' + y - 1), 0x07);
}

TEST_F(ConsoleTest, PositionsAreRelativeToTheWindowAndOutsideOnesAreIgnored) {
  // The window spans columns 10..20 and rows 5..8, so it is 11 columns by 4 rows. GotoXY(3,2)
  // lands at screen 12,6, and a position outside the window leaves the cursor where it was.
  SetWindow(10, 5, 20, 8);
  GotoXY(3, 2);
  EXPECT_EQ(gConsole.cursorX, 12);
  EXPECT_EQ(gConsole.cursorY, 6);
  GotoXY(12, 1);  // one column past the window
  EXPECT_EQ(WhereX(), 3);
  EXPECT_EQ(WhereY(), 2);
  GotoXY(1, 5);  // one row past the window
  EXPECT_EQ(WhereY(), 2);
}

TEST_F(ConsoleTest, ClearingStaysInsideTheWindow) {
  FillLetterRows();
  SetWindow(3, 2, 6, 3);
  SetTextAttr(0x1E);
  ClrScr();
  // Window columns 3..6 on rows 2..3 were cleared, so row 2 keeps B in columns 1-2 and 7-8, and
  // the cleared cells take the current attribute 0x1E.
  EXPECT_EQ(ScreenRowText(2).substr(0, 8), "BB    BB");
  EXPECT_EQ(ScreenAttrAt(3, 2), 0x1E);
  EXPECT_EQ(ScreenAttrAt(7, 2), 0x07);
  // Window position 2,1 is screen 4,2. The later ClrEol at window 3,2, which is screen 5,3, blanks
  // only screen columns 5..6 of row 3, leaving CCCC  CC.
  GotoXY(2, 1);
  WriteStr("xy");
  GotoXY(3, 2);
  SetTextAttr(0x07);
  FillLetterRows();
  ClrEol();
  EXPECT_EQ(ScreenRowText(3).substr(0, 8), "CCCC  CC");
}

TEST_F(ConsoleTest, TextWrapsAtTheWindowEdgeAndScrollsAtItsBottom) {
  FillLetterRows();
  SetWindow(1, 2, 80, 4);
  GotoXY(79, 3);
  WriteStr("12345");
  // "12" ends the last row, the window scrolls up, "345" starts the new last row.
  EXPECT_EQ(ScreenRowText(1).substr(0, 1), "A");
  EXPECT_EQ(ScreenRowText(2), std::string(80, 'C'));
  EXPECT_EQ(ScreenRowText(3).substr(78), "12");
  EXPECT_EQ(ScreenRowText(4).substr(0, 4), "345 ");
  EXPECT_EQ(ScreenRowText(5), std::string(80, 'E'));
  // After "345" the cursor is at window column 4 on the window's last row, 3.
  EXPECT_EQ(WhereX(), 4);
  EXPECT_EQ(WhereY(), 3);
}

TEST_F(ConsoleTest, InsertAndDeleteLineMoveOnlyTheWindowRows) {
  struct Case {
    const char* name;
    void (*op)();
    const char* rows;  // first column of rows 1..5 afterwards
    int hintLines;
  };
  // The cursor sits on screen row 3 inside window rows 2..4. Insert blanks row 3, moves C down to
  // row 4 and drops D; delete moves D up to row 3 and blanks row 4. Either way exactly one hint
  // covers rows 3..4, with lines -1 for the insert and 1 for the delete.
  const Case cases[] = {
      {"insert", InsLine, "AB CE", -1},
      {"delete", DelLine, "ABD E", 1},
  };
  for (const Case& c : cases) {
    ResetScreenMemory();
    FillLetterRows();
    SetWindow(1, 2, 80, 4);
    GotoXY(1, 2);  // screen row 3
    c.op();
    std::string firstColumn;
    for (int y = 1; y <= 5; ++y) firstColumn += static_cast<char>(CellChar(*ScreenCellPtr(1, y)));
    if (c.hintLines > 0) {
      EXPECT_EQ(ScreenRowText(3), std::string(80, 'D')) << c.name;
    }
    EXPECT_EQ(firstColumn, c.rows) << c.name;
    ASSERT_EQ(gScreen.hintCount, 1) << c.name;
    EXPECT_EQ(gScreen.hints[0].top, 3) << c.name;
    EXPECT_EQ(gScreen.hints[0].bottom, 4) << c.name;
    EXPECT_EQ(gScreen.hints[0].lines, c.hintLines) << c.name;
  }
}

TEST_F(ConsoleTest, NarrowWindowsScrollWithoutATerminalHint) {
  FillLetterRows();
  // A window narrower than the screen moves only its own columns 5..10, so no whole-row hint for
  // the terminal is recorded.
  SetWindow(5, 1, 10, 5);
  DelLine();
  EXPECT_EQ(ScreenRowText(1).substr(0, 12), "AAAABBBBBBAA");
  EXPECT_EQ(gScreen.hintCount, 0);
}

TEST_F(ConsoleTest, ControlCharactersActLikeATeletype) {
  auto& quiet = static_cast<HeadlessBackend&>(CurrentBackend());
  int bellsBefore = quiet.bells;
  GotoXY(5, 1);
  // The backspace steps back over b so that X overwrites it, CR LF moves to column 1 of the next
  // row, and BEL rings the bell instead of printing.
  WriteStr("ab\bX\r\n\x07z");
  EXPECT_EQ(ScreenText(5, 1, 2), "aX");
  EXPECT_EQ(ScreenText(1, 2, 1), "z");
  EXPECT_EQ(quiet.bells, bellsBefore + 1);
}

}  // namespace
