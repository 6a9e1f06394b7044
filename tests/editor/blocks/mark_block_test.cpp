// MarkBlock's options and results apart from the screen fixtures: the last
// block forgotten when it no longer fits, the mask each result leaves, and
// a tall block file read into the viewport.
#include "editor/blocks/mark_block.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "editor/blocks/block_file.h"
#include "editor/blocks/region_mask.h"
#include "common/screen_slots.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "platform/headless_session.h"
#include "tests/support/editor_harness.h"
#include "tests/support/page_fixture.h"

namespace {

// MarkBlock can leave a mask behind (Esc does), so every test frees it here.
class MarkBlockTest : public PageTest {
 protected:
  void TearDown() override {
    FreeRegion();
    PageTest::TearDown();
  }
};

TEST_F(MarkBlockTest, ALastBlockBelowTheViewportIsForgottenAndNotOffered) {
  gBlocks.LastBlock = BlockRect{1, 30, 5, 30};  // marked in 50-line mode
  DeliverKey(PlainKey('l'));
  DeliverKey(PlainKey(27));
  BlockRect r;
  EXPECT_EQ(MarkBlock(r, MarkOptions{true, true, true}), 27);
  EXPECT_EQ(gBlocks.LastBlock.left, 0);
  EXPECT_EQ(ScreenText(12, View().StatusRow, 60).find("Lastblock"), std::string::npos);
}

TEST_F(MarkBlockTest, TheMaskEachResultLeaves) {
  struct Case {
    const char* name;
    MarkOptions options;
    std::string keys;
    int result;
    bool mask;
  };
  // A mask is kept only for the block-menu rectangle and for Esc, and it is then full. 'r' gives
  // 'R' only when reading is allowed; otherwise 'r' is ignored and "be" marks the block.
  const Case cases[] = {
      {"rectangle for the block menu", {true, true, true}, "be", 'E', true},
      {"rectangle for a frame", {false, false, false}, "be", 'E', false},
      {"read", {true, true, true}, "r", 'R', false},
      {"read not allowed", {false, false, false}, "rbe", 'E', false},
      {"Esc leaves a mask for the caller to free", {true, true, true}, "\x1b", 27, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The keys are queued before MarkBlock runs, and MarkBlock takes them from the queue.
    for (char k : c.keys) DeliverKey(PlainKey(static_cast<uint8_t>(k)));
    BlockRect r;
    EXPECT_EQ(MarkBlock(r, c.options), c.result);
    EXPECT_EQ(RegionExists(), c.mask);
    if (c.mask) {
      EXPECT_TRUE(gRegion.mask.RegionFull);
    }
    // Frees the mask so the next case starts without one.
    FreeRegion();
  }
}

// The file holds 60 rows, but the floating block in slot 4 is 23 high, matching viewport rows
// 2..24. Row 24 shows the 3-wide block followed by the page's blank. Esc puts row 2 back.
TEST(ReadBlock, ATallBlockFileFloatsAsTheViewportsHeight) {
  EditorHarness ed;
  BlockCells tall;
  tall.width = 3;
  tall.height = 60;
  tall.cells.assign(180, MakeCell('#', 0x1F));
  std::ofstream(ed.home() + "/" + std::string(kBlockFileName), std::ios::binary) << BlockFileBytes(tall);
  ed.Start();
  ed.Keys(Ext(scan::AltK) + "r");
  const ScreenSlot& s = gScreenSlots.slots[4];
  EXPECT_EQ(s.w, 3);
  EXPECT_EQ(s.h, 23);
  EXPECT_EQ(ed.Text(1, 24, 4), "### ");
  ed.Keys("\x1b");
  EXPECT_EQ(ed.Text(1, 2, 3), "   ");
}

TEST(ReadBlock, ABadBlockFileIsToldAndChangesNothing) {
  EditorHarness ed;
  // The header announces 3 × 2 cells, which need 12 bytes, but only "xy" follows, so the file is
  // cut short.
  std::ofstream(ed.home() + "/" + std::string(kBlockFileName), std::ios::binary) << std::string("\x03\x00\x02\x00xy", 6);
  ed.Start();
  ed.Keys("abc" + Ext(scan::Home));
  const int changes = gPages.Changes;
  ed.Keys(Ext(scan::AltK) + "r");
  EXPECT_NE(ed.Row(View().StatusRow).find("READ BLOCK - The block file is cut short. Press any key."), std::string::npos)
      << ed.Row(View().StatusRow);
  ed.Keys("x");
  // The page text and the change counter are the same as before the failed read.
  EXPECT_EQ(ed.Text(1, 2, 4), "abc ");
  EXPECT_EQ(gPages.Changes, changes);
}

}  // namespace
