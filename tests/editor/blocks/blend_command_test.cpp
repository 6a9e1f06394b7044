// The Blend command as the block menu runs it: the passes question, the
// picture put back without the list and the highlight, the passes on the
// screen, Enter and Esc typed during them, and the undo copy.
#include "editor/blocks/blend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/blocks/blend_mix.h"
#include "editor/blocks/region_mask.h"
#include "editor/core/command_table.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/page_store.h"
#include "tests/editor/core/menu_test_support.h"

namespace {

using namespace menutest;

// The block the stand-in block menu blends: columns 11..20, rows 5..9.
constexpr int kBlendLeft = 11, kBlendTop = 5, kBlendRight = 20, kBlendBottom = 9;
bool gBlended = false;
bool gShaped = false;  // the block is the cells of a diamond, not the whole rectangle

// The diamond's cells, relative to the rectangle's top left.
bool InBlendDiamond(int i, int j) { return std::abs(i - 4) + std::abs(j - 2) <= 3; }

// What the block menu has on the screen when its Blend row is chosen: the
// clean picture in slot 4, the block highlighted, the command list over the
// picture with what it covers in slot 6, and the undo copy taken.
bool StandInBlockMenu() {
  SaveUndo(gPages.CurrentPage, false);
  SaveRect(4, 1, 1, kScreenCols, View().StatusRow);
  AllocRegion(kBlendLeft, kBlendTop, kBlendRight, kBlendBottom);
  if (gShaped) {
    for (int y = kBlendTop; y <= kBlendBottom; ++y)
      for (int x = kBlendLeft; x <= kBlendRight; ++x)
        if (InBlendDiamond(x - kBlendLeft, y - kBlendTop)) MarkRegionCell(x, y, false, true);
  } else {
    FillRegion();
  }
  for (int y = kBlendTop; y <= kBlendBottom; ++y)
    for (int x = kBlendLeft; x <= kBlendRight; ++x) PutAttr(x, y, static_cast<uint8_t>(GetAttr(x, y) ^ 0x11));
  SaveRect(6, 50, 4, 70, 22);
  for (int y = 4; y <= 22; ++y)
    for (int x = 50; x <= 70; ++x) PutCell(x, y, MakeCell('L', 0x1F));
  gBlended = Blend(kBlendLeft, kBlendTop, kBlendRight, kBlendBottom);
  FreeRegion();
  return true;
}

// A picture of blue spaces with a red vertical stripe through the block.
void PaintPicture() {
  for (int y = View().FirstRow; y <= View().LastRow; ++y)
    for (int x = 1; x <= kScreenCols; ++x) PutCell(x, y, MakeCell(' ', x >= 14 && x <= 15 ? 0x40 : 0x10));
}

class BlendCommand : public ::testing::Test {
 protected:
  EditorHarness ed;
  std::vector<Cell> picture;
  void SetUp() override {
    ed.Start({}, [] { RegisterCommand({CommandId::BlockMenu, NoArg<StandInBlockMenu>}); }, PaintPicture);
    picture = Snapshot();
    gBlended = false;
    gShaped = false;
  }
  // The block rows as they are, for comparing with passes over the picture.
  static std::vector<Cell> Block() {
    std::vector<Cell> cells;
    for (int y = kBlendTop; y <= kBlendBottom; ++y)
      for (int x = kBlendLeft; x <= kBlendRight; ++x) cells.push_back(GetCell(x, y));
    return cells;
  }
  std::vector<Cell> PictureBlock() const {
    std::vector<Cell> cells;
    for (int y = kBlendTop; y <= kBlendBottom; ++y)
      for (int x = kBlendLeft; x <= kBlendRight; ++x) cells.push_back(picture[static_cast<size_t>((y - 1) * kScreenCols + x - 1)]);
    return cells;
  }
  std::vector<Cell> PassesOverPicture(int n, const BlockTest& inBlock = {}) const {
    std::vector<Cell> cells = PictureBlock();
    for (int i = 0; i < n; ++i) cells = BlendPass(cells, kBlendRight - kBlendLeft + 1, kBlendBottom - kBlendTop + 1, inBlock);
    return cells;
  }
};

TEST_F(BlendCommand, AsksForThePassesOverTheList) {
  ed.Key(scan::AltK);
  EXPECT_EQ(ed.Text(17, 9, 2), "\xC9\xCD");
  EXPECT_EQ(ed.Text(18, 10, 18), " How many passes? ");
  EXPECT_EQ(ed.Text(36, 10, 1), "1");
  EXPECT_EQ(ScreenAttrAt(18, 10), SubmenuAttr());
  EXPECT_EQ(ed.Text(60, 12, 1), "L");  // the list is still there
}

TEST_F(BlendCommand, PassesWorkOnTheCleanPictureAndReleaseTheSlots) {
  const int changes = gPages.Changes;
  for (int n : {1, 3}) {
    SCOPED_TRACE(n);
    ed.Key(scan::AltK);
    ed.Keys(std::string(1, static_cast<char>('0' + n)) + kEnter);
    EXPECT_TRUE(gBlended);
    EXPECT_EQ(Block(), PassesOverPicture(n));
    // Outside the block the picture is as it was: no list, no highlight.
    std::vector<Cell> now = Snapshot();
    for (int y = kBlendTop; y <= kBlendBottom; ++y)
      for (int x = kBlendLeft; x <= kBlendRight; ++x) now[static_cast<size_t>((y - 1) * kScreenCols + x - 1)] = picture[static_cast<size_t>((y - 1) * kScreenCols + x - 1)];
    EXPECT_EQ(FirstDifferenceInRows(picture, now, 2, 24), "");
    for (int slot : {4, 6, 8}) EXPECT_FALSE(gScreenSlots.slots[slot].used) << slot;
    EXPECT_EQ(gPages.Changes, changes + 1);
    ed.Keys(kEsc);  // undo, back to the picture
    EXPECT_EQ(FirstDifferenceInRows(picture, Snapshot(), 2, 24), "");
  }
}

TEST_F(BlendCommand, AShapedBlockChangesOnlyItsOwnCells) {
  gShaped = true;
  ed.Key(scan::AltK);
  ed.Keys("2" + kEnter);
  BlockTest diamond;
  for (int j = 0; j <= kBlendBottom - kBlendTop; ++j)
    for (int i = 0; i <= kBlendRight - kBlendLeft; ++i) diamond.push_back(InBlendDiamond(i, j));
  EXPECT_EQ(Block(), PassesOverPicture(2, diamond));
  EXPECT_NE(Block(), PassesOverPicture(2));
  EXPECT_EQ(GetCell(kBlendLeft + 1, kBlendTop + 1), picture[static_cast<size_t>(kBlendTop * kScreenCols + kBlendLeft)]);  // outside the diamond
}

TEST_F(BlendCommand, EscInTheQuestionPutsThePictureBackAndChangesNothing) {
  const int changes = gPages.Changes;
  ed.Key(scan::AltK);
  ed.Keys("4" + kEsc);
  EXPECT_FALSE(gBlended);
  EXPECT_EQ(FirstDifferenceInRows(picture, Snapshot(), 2, 24), "");
  EXPECT_EQ(gPages.Changes, changes);
  for (int slot : {4, 6, 8}) EXPECT_FALSE(gScreenSlots.slots[slot].used) << slot;
}

TEST_F(BlendCommand, NoPassesBlendNothingButCountAChange) {
  const int changes = gPages.Changes;
  ed.Key(scan::AltK);
  ed.Keys("0" + kEnter);
  EXPECT_TRUE(gBlended);
  EXPECT_EQ(FirstDifferenceInRows(picture, Snapshot(), 2, 24), "");
  EXPECT_EQ(gPages.Changes, changes + 1);
}

TEST_F(BlendCommand, KeysTypedDuringThePassesStopOrUndoThem) {
  const int changes = gPages.Changes;
  // Enter stops after the pass it came in, with the cells done so far: it
  // is read before the first cell, so none changes.
  // The keys go in together, so the second Enter is waiting when the
  // passes start (typed one by one it could come after them).
  ed.Key(scan::AltK);
  ed.machine().Type("5" + kEnter + kEnter);
  ed.session().WaitUntilWaiting();
  EXPECT_TRUE(gBlended);
  EXPECT_EQ(Block(), PictureBlock());
  EXPECT_EQ(gPages.Changes, changes + 1);

  // Esc takes back the passes and everything since the undo copy.
  ed.Key(scan::AltK);
  ed.machine().Type("5" + kEnter + kEsc);
  ed.session().WaitUntilWaiting();
  EXPECT_FALSE(gBlended);
  EXPECT_EQ(FirstDifferenceInRows(picture, Snapshot(), 2, 24), "");
}

}  // namespace
