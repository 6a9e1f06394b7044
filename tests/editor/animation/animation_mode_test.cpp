// Animation mode and the PAGE/ANIM commands in the running editor: a new
// stay shows the sequence of the last one, the view plays cell by cell at
// VIEWANIMATIONSLOWDOWN on the machine's virtual clock and stops at a key,
// and reverse and dispose change the sequence in memory.
#include "editor/animation/animation_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/animation/anim_sequence.h"
#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "platform/key_codes.h"
#include "tests/support/editor_harness.h"

namespace {

using Entries = std::vector<SequencePos>;

const std::string kF5 = Ext(scan::F5);
const std::string kView = Ext(scan::F10) + "PV";

class AnimationModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ed.Start({}, [] { gEditor.INVERTUNDERCURSOR = false; });
    ed.Keys("Hi");
    ed.Keys(Ext(scan::Home));
  }
  bool StatusHas(const std::string& text) { return ed.Row(View().StatusRow).find(text) != std::string::npos; }
  EditorHarness ed;
};

TEST_F(AnimationModeTest, ANewStayShowsTheSequenceAndAddsItsCellsAgain) {
  ed.Keys(kF5 + " \r");
  EXPECT_EQ(ed.Text(1, 2, 2), "Hi");
  ed.Keys(kF5);
  EXPECT_EQ(static_cast<uint8_t>(ed.Text(1, 2, 1)[0]), 250);  // the marker of the last stay
  EXPECT_TRUE(StatusHas("Animated:    1"));
  // Cells of an earlier stay are not marked: a second entry.
  ed.Keys(Ext(scan::Home) + " \x1b");
  EXPECT_EQ(gAnimation.AnimSequence, (Entries{{1, 1}, {1, 1}}));
  EXPECT_EQ(ed.Text(1, 2, 2), "Hi");
  EXPECT_EQ(gPages.Changes, 2);  // the picture itself did not change
}

TEST_F(AnimationModeTest, ViewPlaysCellByCellAndWaitsForAKey) {
  ed.Keys(kF5 + " \r");  // H only
  gEditor.VIEWANIMATIONSLOWDOWN = 40;
  const int64_t before = ed.machine().clockMs;
  ed.Keys(kView);
  EXPECT_GE(ed.machine().clockMs - before, 40);
  // Cells outside the sequence stay blank, as in an animated file.
  EXPECT_EQ(ed.Text(1, 2, 2), "H ");
  EXPECT_TRUE(StatusHas("Press any key to continue..."));
  ed.Keys(" ");
  EXPECT_EQ(ed.Text(1, 2, 2), "Hi");
  EXPECT_EQ(gPages.Changes, 2);
}

TEST_F(AnimationModeTest, AKeyStopsTheViewAtOnce) {
  ed.Keys(kF5 + "W3\r");
  ASSERT_EQ(gAnimation.AnimSequence.size(), 80u * 23u);
  gEditor.VIEWANIMATIONSLOWDOWN = 10;
  const int64_t before = ed.machine().clockMs;
  SendKeys(ed.machine(), kView);
  ed.machine().Pause(500);
  SendKeys(ed.machine(), "x");
  ed.session().WaitUntilWaiting();
  const int64_t played = ed.machine().clockMs - before;
  // About 50 cells at 10 ms, not the 1840 of the whole view.
  EXPECT_GE(played, 500);
  EXPECT_LT(played, 1500);
  EXPECT_FALSE(StatusHas("Press any key"));
  EXPECT_EQ(ed.Text(1, 2, 2), "Hi");  // the key stopped the play and was used up by it
}

TEST_F(AnimationModeTest, ReverseAndDisposeFromTheMenu) {
  ed.Keys(kF5 + "   \r");
  ASSERT_EQ(gAnimation.AnimSequence, (Entries{{1, 1}, {2, 1}, {3, 1}}));
  const int64_t before = ed.machine().clockMs;
  ed.Keys(Ext(scan::F10) + "PR" + "\x1b\x1b");
  EXPECT_GE(ed.machine().clockMs - before, 1000);  // the popup stays a second
  EXPECT_EQ(gAnimation.AnimSequence, (Entries{{3, 1}, {2, 1}, {1, 1}}));
  ed.Keys(Ext(scan::F10) + "PI");
  EXPECT_FALSE(gAnimation.AnimInMemory);
  EXPECT_TRUE(gAnimation.AnimSequence.empty());
  // Nothing to view now: the picture stays as it is.
  ed.Keys(kView);
  EXPECT_EQ(ed.Text(1, 2, 2), "Hi");
}

TEST_F(AnimationModeTest, ClearingStartsAgainAndTheOrderMenuAddsByItsOrder) {
  ed.Keys(kF5 + "  " + Ext(scan::AltC));
  EXPECT_TRUE(StatusHas("Animated:    0"));
  EXPECT_EQ(ed.Text(1, 2, 2), "Hi");
  ed.Keys("WD");  // diagonal over the whole view
  ASSERT_EQ(gAnimation.AnimSequence.size(), 80u * 23u);
  EXPECT_EQ(gAnimation.AnimSequence[0], (SequencePos{1, 1}));
  EXPECT_EQ(gAnimation.AnimSequence[1], (SequencePos{1, 2}));
  EXPECT_EQ(gAnimation.AnimSequence[2], (SequencePos{2, 1}));
  ed.Keys("\r");
  EXPECT_EQ(ed.Text(1, 2, 2), "Hi");
}

}  // namespace
