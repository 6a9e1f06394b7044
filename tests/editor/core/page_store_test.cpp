/*
 * Checks the page store on the fixture's current 48-line page, whose 80-column lines appear in
 * screen rows 2..24. The cases cover cursor moves at the view's edges, scrolling with the screen
 * as the working copy, ignored out-of-range writes, two-step undo, line insert and delete, the
 * last used line, and allocation against a free-memory reserve. The tests read and set the shared
 * gPages, gBlocks, gPageFill, gMachine and gScreen state directly.
 */
#include "editor/core/page_store.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "tests/support/page_fixture.h"

namespace {

class PageStoreTest : public PageTest {};

// The view shows 23 lines, so Top ranges over 1..26 (48 - 23 + 1). A PgDn from Top 1 moves it by
// 23 to 24, and the next one stops at 26 with the cursor sent to (1, 24). When scrolling is off,
// the view stays put and only the cursor moves.
TEST_F(PageStoreTest, CursorMovesAtTheEdgesOfTheView) {
  struct Case {
    const char* name;
    int top;
    int x, y;
    uint8_t key;
    bool scroll;
    int wantX, wantY, wantTop;
  };
  const Case cases[] = {
      {"up at the first row, top of page", 1, 5, 2, scan::Up, true, 5, 2, 1},
      {"up at the first row scrolls", 5, 5, 2, scan::Up, true, 5, 2, 4},
      {"up at the first row, no scroll", 5, 5, 2, scan::Up, false, 5, 2, 5},
      {"left at the top corner does nothing", 5, 1, 2, scan::Left, true, 1, 2, 5},
      {"left at column 1 goes to the row above", 1, 1, 7, scan::Left, true, 80, 6, 1},
      {"right at the last view position", 26, 80, 24, scan::Right, true, 1, 24, 26},
      {"right at column 80 scrolls the view", 1, 80, 24, scan::Right, true, 1, 24, 2},
      {"down at the last row, no scroll", 1, 3, 24, scan::Down, false, 3, 24, 1},
      {"pgdn from the top of a 48-line page", 1, 7, 10, scan::PgDn, true, 7, 10, 24},
      {"second pgdn reaches the end", 24, 7, 10, scan::PgDn, true, 1, 24, 26},
      {"pgup from line 10", 10, 7, 10, scan::PgUp, true, 1, 2, 1},
      {"pgup without scroll", 10, 7, 10, scan::PgUp, false, 1, 2, 10},
      {"pgdn without scroll", 10, 7, 10, scan::PgDn, false, 1, 24, 10},
      {"ctrl-pgdn", 3, 7, 10, scan::CtrlPgDn, true, 1, 24, 26},
      {"ctrl-pgup", 20, 7, 10, scan::CtrlPgUp, true, 1, 2, 1},
      {"ctrl-pgup without scroll does nothing", 20, 7, 10, scan::CtrlPgUp, false, 7, 10, 20},
  };
  // Each case sets Top and the cursor before its move, so no case depends on the one before it.
  for (const Case& c : cases) {
    Current().Top = c.top;
    SetCursorPos(c.x, c.y);
    MoveCursor(c.key, c.scroll);
    EXPECT_EQ(CursorX(), c.wantX) << c.name;
    EXPECT_EQ(CursorY(), c.wantY) << c.name;
    EXPECT_EQ(Current().Top, c.wantTop) << c.name;
  }
}

TEST_F(PageStoreTest, ScrollingKeepsTheScreenAsTheWorkingCopy) {
  PutLineText(1, "line one");
  PutLineText(24, "line 24");
  ShowPage(1);
  PutText(1, 3, "typed");  // typed on screen only: page line 2
  SetCursorPos(1, 24);
  // Scrolling shifts the screen rows, so "typed" rides up with them and Top goes from 1 to 2.
  MoveCursor(scan::Down, true);  // line 1 leaves the view, line 24 enters
  EXPECT_EQ(Current().Top, 2);
  EXPECT_EQ(ScreenText(1, 2, 5), "typed");
  EXPECT_EQ(ScreenText(1, 24, 7), "line 24");
  EXPECT_EQ(PageChar(1, 1), 'l');
  MoveCursor(scan::PgUp, true);  // stores the view, so line 2 now holds the typing
  EXPECT_EQ(PageChar(1, 2), 't');
  EXPECT_EQ(ScreenText(1, 2, 8), "line one");
}

TEST_F(PageStoreTest, ViewScrollsOnlyTheViewportRowsInTheBlankColours) {
  gPageFill.BlankBack = 1;
  PutText(1, 1, "top row");
  PutText(1, 25, "status");
  SetCursorPos(4, 24);
  MoveCursor(scan::Down, true);
  EXPECT_EQ(ScreenText(1, 1, 7), "top row");
  EXPECT_EQ(ScreenText(1, 25, 6), "status");
  // The scroll is recorded as a region of rows 2..24, which leaves the top row and the status row
  // alone.
  ASSERT_GE(gScreen.hintCount, 1);
  EXPECT_EQ(gScreen.hints[0].top, 2);
  EXPECT_EQ(gScreen.hints[0].bottom, 24);
  EXPECT_EQ(CursorX(), 4);
  EXPECT_EQ(CursorY(), 24);
}

TEST_F(PageStoreTest, PutPageCellIgnoresPositionsOutsideThePage) {
  std::vector<Cell> before = Current().Buffer;
  // Row 0, row 49 (past 48 lines), column 81 and column 0 all fall outside the page.
  PutPageCell(1, 0, 1, 0x4141);
  PutPageCell(1, 49, 1, 0x4141);
  PutPageCell(81, 1, 1, 0x4141);
  PutPageCell(0, 1, 1, 0x4141);
  EXPECT_EQ(Current().Buffer, before);
}

// Undo swaps the page with its undo copy. The first call restores the text and clears the change
// count and last block, and the second brings both back.
TEST_F(PageStoreTest, UndoTwiceRestoresPageCounterAndLastBlock) {
  PutText(1, 2, "before");
  SaveUndo(1, false);
  gPages.Changes = 3;
  gBlocks.LastBlock = BlockRect{2, 3, 4, 5};
  PutText(1, 2, "after!");
  Undo(1);
  EXPECT_EQ(ScreenText(1, 2, 6), "before");
  EXPECT_EQ(gPages.Changes, 0);
  EXPECT_EQ(gBlocks.LastBlock.left, 0);
  Undo(1);
  EXPECT_EQ(ScreenText(1, 2, 6), "after!");
  EXPECT_EQ(gPages.Changes, 3);
  EXPECT_EQ(gBlocks.LastBlock, (BlockRect{2, 3, 4, 5}));
}

TEST_F(PageStoreTest, InsertAndDeletePageLinesBlankTheFreedLine) {
  gPageFill.BlankBack = 2;
  PutLineText(1, "a");
  PutLineText(2, "b");
  PutLineText(48, "z");
  InsertPageLine(2, 1);
  EXPECT_EQ(PageChar(1, 3), 'b');
  EXPECT_EQ(GetPageCell(1, 2, 1), BlankCell());
  DeletePageLine(1, 1);
  EXPECT_EQ(PageChar(1, 2), 'b');
  EXPECT_EQ(GetPageCell(1, 48, 1), BlankCell());
}

TEST_F(PageStoreTest, LastUsedLineCountsTextAndForeignBackgrounds) {
  EXPECT_EQ(LastUsedLine(), 0);
  // A space counts as used when its background is not black; 0x10 has background 1.
  PutPageCell(80, 30, 1, MakeCell(' ', 0x10));
  EXPECT_EQ(LastUsedLine(), 30);
  PutPageCell(1, 40, 1, MakeCell('x', 0x07));
  EXPECT_EQ(LastUsedLine(), 40);
  PutPageCell(5, 45, 1, MakeCell(' ', 0x8F));  // blink and bright foreground on black: still blank
  EXPECT_EQ(LastUsedLine(), 40);
}

// At 160 bytes a line, a 255-line page takes 40800 bytes. The free block must be strictly larger
// than the sum, so `need` fails and `need + 1` passes.
TEST_F(PageStoreTest, AllocationKeepsAReserveFreeInOneBlock) {
  // A 255-line page is 40800 bytes; when it is the largest page its check
  // needs more than 40800 + 40000 + 40800 bytes free.
  const int64_t need = 40800 + 40000 + 40800;
  gMachine.heapSize = gMachine.heapUsed + need;
  EXPECT_FALSE(AllocPage(2, 255, false));
  EXPECT_EQ(PageRec(2).Lines, 0);
  gMachine.heapSize = gMachine.heapUsed + need + 1;
  EXPECT_TRUE(AllocPage(2, 255, false));
  EXPECT_EQ(PageRec(2).Lines, 255);
  EXPECT_EQ(PageRec(2).Top, 1);
  EXPECT_TRUE(AllocPage(3, 10, true));  // force ignores the check; short requests grow to 48
  EXPECT_EQ(PageRec(3).Lines, 48);
}

TEST_F(PageStoreTest, FreeingAPageGivesItsMemoryBack) {
  int64_t before = LargestFreeBlock();
  ASSERT_TRUE(AllocPage(4, 100, false));
  // 100 lines at 160 bytes a line come to 16000 bytes.
  EXPECT_EQ(LargestFreeBlock(), before - 16000);
  FreePage(4);
  EXPECT_EQ(LargestFreeBlock(), before);
  EXPECT_EQ(PageRec(4).Lines, 0);
  EXPECT_EQ(PageRec(4).Top, 1);
}

// The one-second display runs on the virtual clock, so NowMs advances by exactly 1000. The cursor
// is put back afterwards.
TEST_F(PageStoreTest, AnnouncedUndoCopyShowsOnTheStatusRowForASecond) {
  int64_t before = NowMs();
  SetCursorPos(9, 9);
  SaveUndo(1, true);
  EXPECT_EQ(ScreenText(36, 25, 10), "UNDO SAVED");
  EXPECT_EQ(ScreenAttrAt(36, 25), 15 + 16 * 1);
  EXPECT_EQ(NowMs() - before, 1000);
  EXPECT_EQ(CursorX(), 9);
  EXPECT_EQ(CursorY(), 9);
}

}  // namespace
