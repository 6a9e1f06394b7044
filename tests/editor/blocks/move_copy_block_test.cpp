// The floating block of Move and Copy in the running editor: Esc after any
// number of moves and mode changes gives back the screen and the page byte
// for byte; the under and transparent modes and the Enter drop.
#include "editor/blocks/move_copy_block.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/core/last_block.h"
#include "editor/core/page_store.h"
#include "platform/screen_memory.h"
#include "tests/support/editor_harness.h"

namespace {

// The menu bar and the viewport: the status row shows the clock.
std::vector<Cell> ScreenCells() { return std::vector<Cell>(gScreen.cells, gScreen.cells + (View().StatusRow - 1) * kScreenCols); }

// A picture with colour and characters everywhere the block can go.
void PaintPage() {
  for (int line = 1; line <= Current().Lines; ++line)
    for (int x = 1; x <= 80; ++x)
      PutPageCell(x, line, gPages.CurrentPage,
                  MakeCell(static_cast<uint8_t>((x * 7 + line) % 3 == 0 ? ' ' : 'A' + (x + line) % 26),
                           static_cast<uint8_t>((x + 3 * line) % 128)));
  ShowPage(gPages.CurrentPage);
}

// Marks the rectangle (3,4)-(8,6) from the block menu and chooses the command.
void MarkAndChoose(EditorHarness& ed, char command) {
  ASSERT_TRUE(ed.Key(scan::AltK));
  ed.Keys(Ext(scan::Home) + Ext(scan::PgUp));
  ed.Keys(Ext(scan::Right) + Ext(scan::Right) + Ext(scan::Down) + Ext(scan::Down) + "b");
  for (int i = 0; i < 5; ++i) ed.Key(scan::Right);
  ed.Keys(Ext(scan::Down) + Ext(scan::Down) + "e" + std::string(1, command));
}

TEST(MoveCopyBlock, EscRestoresScreenAndPageByteForByte) {
  for (char command : {'m', 'c'}) {
    SCOPED_TRACE(command);
    EditorHarness ed;
    ed.Start({}, {}, PaintPage);
    StorePage(gPages.CurrentPage);
    const std::vector<Cell> page = Current().Buffer;
    const std::vector<Cell> screen = ScreenCells();
    MarkAndChoose(ed, command);
    for (uint8_t key : {scan::Right, scan::Down, scan::End, scan::PgDn, scan::Left, scan::Home, scan::Up})
      ASSERT_TRUE(ed.Key(key));
    ed.Keys("t");
    ed.Key(scan::Right);
    ed.Keys("u");
    ed.Key(scan::Down);
    ed.Keys("\x1b");  // Esc in the floating block
    ed.Keys(" ");     // Space leaves the list
    EXPECT_EQ(gBlocks.LastBlock, (BlockRect{3, 4, 8, 6}));
    StorePage(gPages.CurrentPage);
    EXPECT_EQ(Current().Buffer, page);
    EXPECT_EQ(ScreenCells(), screen);
  }
}

TEST(MoveCopyBlock, EnterDropsTheBlockAndMovesItsRectangle) {
  EditorHarness ed;
  ed.Start({}, {}, PaintPage);
  StorePage(gPages.CurrentPage);
  const std::vector<Cell> page = Current().Buffer;
  MarkAndChoose(ed, 'm');
  ed.Key(scan::Right);
  ed.Key(scan::Down);
  ed.Keys("\r ");
  EXPECT_EQ(gBlocks.LastBlock, (BlockRect{4, 5, 9, 7}));
  StorePage(gPages.CurrentPage);
  const auto at = [](const std::vector<Cell>& cells, int x, int line) { return cells[static_cast<size_t>((line - 1) * 80 + x - 1)]; };
  // The block's cells (page lines 3..5) are now one column right and one line down.
  for (int line = 3; line <= 5; ++line)
    for (int x = 3; x <= 8; ++x) EXPECT_EQ(at(Current().Buffer, x + 1, line + 1), at(page, x, line)) << x << "," << line;
  // Where the block was and it no longer is, blank cells.
  EXPECT_EQ(at(Current().Buffer, 3, 3), BlankCell());
  EXPECT_EQ(at(Current().Buffer, 8, 3), BlankCell());
  EXPECT_EQ(at(Current().Buffer, 10, 4), at(page, 10, 4));
}

}  // namespace
