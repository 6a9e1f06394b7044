// The page commands in the running editor: allocation up to eight pages and
// when memory runs out, deallocation, jumping between pages, New, and quitting
// with unsaved pages.
#include "editor/core/page_commands.h"

#include <gtest/gtest.h>

#include "common/editor_state.h"
#include "editor/core/editor_keys.h"
#include "editor/core/page_store.h"
#include "platform/machine.h"
#include "tests/support/editor_harness.h"

namespace {

// The menus that reach these commands come later; spare keys stand in.
constexpr uint8_t kAllocateKey = scan::F5;
constexpr uint8_t kDeallocateKey = scan::F6;
constexpr uint8_t kNewKey = scan::F7;

void BindPageCommands() {
  gEditor.INVERTUNDERCURSOR = false;
  SetExtendedKeyCommand(kAllocateKey, CommandId::AllocatePage);
  SetExtendedKeyCommand(kDeallocateKey, CommandId::DeallocatePage);
  SetExtendedKeyCommand(kNewKey, CommandId::New);
}

class PageCommands : public ::testing::Test {
 protected:
  void SetUp() override { ed.Start({}, BindPageCommands); }
  // Allocates the next page with the given line count; returns the popup's rows 5..6.
  std::string Allocate(const std::string& lines) {
    ed.Key(kAllocateKey);
    ed.Keys(lines + "\r");
    std::string shown = ed.Text(47, 5, 33) + "|" + ed.Text(47, 6, 33);
    ed.Keys(" ");
    return shown;
  }
  EditorHarness ed;
};

TEST_F(PageCommands, AllocatesUpToEightPages) {
  ed.Keys("keep");
  ed.Key(kAllocateKey);
  EXPECT_EQ(ed.Text(45, 4, 36), "\xC9\xCD\xFE ALLOCATE PAGE \xFE\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(ed.Text(47, 6, 31), "want to allocate (48-255)? 48  ");
  ed.Keys("\r");
  EXPECT_EQ(ed.Text(47, 5, 28), "OK, The page is allocated as");
  EXPECT_EQ(ed.Text(47, 6, 20), "number 2. (48 lines)");
  ed.Keys("x");
  EXPECT_EQ(ed.Trimmed(4), "");  // the popup is gone, the page below it is back
  EXPECT_EQ(ed.Trimmed(2), "keep");
  EXPECT_EQ(gPages.CurrentPage, 1);
  EXPECT_EQ(PageRec(2).Lines, 48);
  // A size above 255 gives 255 lines, one below 48 gives 48.
  EXPECT_EQ(Allocate("300"), "OK, The page is allocated as     |number 3. (255 lines)            ");
  EXPECT_EQ(Allocate("10"), "OK, The page is allocated as     |number 4. (48 lines)             ");
  for (int p = 5; p <= 8; ++p) Allocate("");
  for (int p = 1; p <= 8; ++p) EXPECT_NE(PageRec(p).Lines, 0) << p;
  ed.Key(kAllocateKey);
  EXPECT_EQ(ed.Text(47, 5, 22), "Sorry, no pages free. ");
  EXPECT_EQ(ed.Text(47, 6, 32), "Deallocate a page and try again.");
  EXPECT_EQ(ed.Text(47, 7, 16), "Press any key...");
  ed.Keys(" ");
  EXPECT_EQ(ed.Trimmed(5), "");
}

TEST_F(PageCommands, TellsWhenThereIsNotEnoughMemory) {
  const int bells = ed.machine().bells;
  gMachine.heapSize = gMachine.heapUsed + 100000;  // less than 48 x 160 + 40000 + 255 x 160
  EXPECT_EQ(Allocate("255"), "Oops, there wasn't enough memory |to allocate a page that big      ");
  EXPECT_EQ(PageRec(2).Lines, 0);
  EXPECT_EQ(ed.machine().bells, bells + 1);
  EXPECT_EQ(Allocate("48"), "OK, The page is allocated as     |number 2. (48 lines)             ");
}

TEST_F(PageCommands, EscLeavesWithoutAllocating) {
  ed.Key(kAllocateKey);
  ed.Keys("\x1B");
  EXPECT_EQ(PageRec(2).Lines, 0);
  EXPECT_EQ(ed.Trimmed(5), "");
}

TEST_F(PageCommands, JumpsBetweenPagesKeepingEachPagesState) {
  Allocate("");
  ed.Keys("one");
  ed.Key(scan::AltJ);
  EXPECT_EQ(ed.Text(1, 25, 44), "JUMP PAGES - Jump to which page (12345678): ");
  EXPECT_EQ(ScreenAttrAt(34, 25), 15 + 16 * 1);  // page 1 allocated
  EXPECT_EQ(ScreenAttrAt(36, 25), 7 + 16 * 1);   // page 3 not
  ed.Keys("3");  // not allocated: asked again
  EXPECT_EQ(ed.Text(1, 25, 12), "JUMP PAGES -");
  ed.Key(scan::F1);  // an extended key is no digit
  ed.Keys("2");
  EXPECT_EQ(gPages.CurrentPage, 2);
  EXPECT_EQ(ed.Trimmed(2), "");
  EXPECT_EQ(ed.Text(12, 25, 4), "P:2 ");
  EXPECT_EQ(ed.CursorCol(), 4);  // the cursor keeps its screen position
  ed.Keys("two");
  ed.Key(scan::AltJ);
  ed.Keys("1");
  EXPECT_EQ(ed.Trimmed(2), "one");
  EXPECT_EQ(gPages.Changes, 3);
  EXPECT_EQ(PageRec(2).SavedChanges, 3);
  ed.Keys("\x1B");  // undo does not reach back across the switch
  EXPECT_EQ(ed.Trimmed(2), "one");
  ed.Key(scan::AltJ);
  ed.Keys("\x1B");
  EXPECT_EQ(gPages.CurrentPage, 1);
}

TEST_F(PageCommands, DeallocatesAnyPageButTheCurrentOne) {
  Allocate("");
  Allocate("");
  ed.Key(kDeallocateKey);
  EXPECT_EQ(ed.Text(47, 6, 24), "Deallocate to which page");
  EXPECT_EQ(ed.Text(47, 7, 13), " (12345678): ");
  EXPECT_EQ(ScreenAttrAt(49, 7), 0x80 | 7 | 16 * 1);  // the current page blinks
  ed.Keys("1");  // the current page: ignored
  ed.Keys("5");  // not allocated: ignored
  EXPECT_EQ(ed.Text(47, 6, 24), "Deallocate to which page");
  ed.Keys("3");
  EXPECT_EQ(PageRec(3).Lines, 0);
  EXPECT_EQ(PageRec(2).Lines, 48);
  EXPECT_EQ(ed.Trimmed(6), "");  // shown for a second, then the popup closed
}

TEST_F(PageCommands, DeallocatingAChangedPageAsksFirst) {
  Allocate("");
  ed.Key(scan::AltJ);
  ed.Keys("2two");
  ed.Key(scan::AltJ);
  ed.Keys("1");
  ed.Key(kDeallocateKey);
  ed.Keys("2");
  EXPECT_EQ(gPages.CurrentPage, 2);  // shown while asking
  EXPECT_EQ(ed.Trimmed(2), "two");
  EXPECT_EQ(ed.Text(1, 25, 60), "This file has been modified just about 3 times, save? (Y/N) ");
  ed.Keys("y\x1B");  // Y, then Esc in the save options: nothing is deallocated
  EXPECT_EQ(gPages.CurrentPage, 1);
  EXPECT_EQ(PageRec(2).Lines, 48);
  // Neither page nor the undo copy took in the popup's frame.
  EXPECT_EQ(ed.Trimmed(5), "");
  for (int page : {0, 1, 2}) EXPECT_EQ(CellChar(GetPageCell(45, 4, page)), ' ') << page;
  ed.Keys("\x1B");
  EXPECT_EQ(ed.Trimmed(5), "");
  ed.Key(kDeallocateKey);
  ed.Keys("2n");
  EXPECT_EQ(gPages.CurrentPage, 1);
  EXPECT_EQ(PageRec(2).Lines, 0);
}

TEST_F(PageCommands, NewEmptiesThePageAfterAsking) {
  ed.Keys("abc");
  ed.Key(kNewKey);
  EXPECT_EQ(ed.Text(1, 25, 40), "This file has been modified just about 3");
  ed.Keys("\x1B");
  EXPECT_EQ(ed.Trimmed(2), "abc");
  ed.Key(kNewKey);
  ed.Keys("y\x1B");  // Y, then Esc in the save options: a cancelled save cancels New
  EXPECT_EQ(ed.Trimmed(2), "abc");
  ed.Key(kNewKey);
  ed.Keys("n");
  EXPECT_EQ(ed.Trimmed(2), "");
  EXPECT_EQ(gPages.Changes, 0);
  EXPECT_EQ(ed.CursorCol(), 1);
  ed.Keys("\x1B");  // the undo copy is the empty page
  EXPECT_EQ(ed.Trimmed(2), "");
}

TEST(Quit, WithoutChangesEndsAtOnce) {
  EditorHarness ed;
  ed.Start();
  EXPECT_FALSE(ed.Key(scan::AltX));
  EXPECT_EQ(ed.Finish(), 0);
}

TEST(Quit, AsksForEveryChangedPage) {
  EditorHarness ed;
  ed.Start({}, BindPageCommands);
  ed.Key(kAllocateKey);
  ed.Keys("\r ");
  ed.Keys("one");
  ed.Key(scan::AltJ);
  ed.Keys("2two");
  ed.Key(scan::AltJ);
  ed.Keys("1");
  ed.Key(scan::AltX);
  EXPECT_EQ(ed.Text(1, 25, 40), "This file has been modified just about 3");
  EXPECT_TRUE(ed.Keys("\x1B"));  // Esc: back to editing
  ed.Key(scan::AltX);
  EXPECT_TRUE(ed.Keys("y\x1B"));  // Y, then Esc in the save options: nothing is lost
  EXPECT_EQ(ed.Trimmed(2), "one");
  ed.Key(scan::AltX);
  EXPECT_TRUE(ed.Keys("n"));  // N: on to page 2, which is shown
  EXPECT_EQ(gPages.CurrentPage, 2);
  EXPECT_EQ(ed.Trimmed(2), "   two");  // typed where the cursor was after "one"
  EXPECT_FALSE(ed.Keys("N"));
  EXPECT_EQ(ed.Finish(), 0);
}

}  // namespace
