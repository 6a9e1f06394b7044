#include "editor/animation/anim_sequence.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Entries = std::vector<SequencePos>;

class AnimSequenceTest : public ::testing::Test {
 protected:
  // Each test starts from a fresh state with an animation created in it.
  void SetUp() override { CreateAnimation(s); }
  AnimationState s;
};

TEST_F(AnimSequenceTest, AddedCellsAreMarkedAndNotAddedTwice) {
  EXPECT_TRUE(AppendEntry(s, 3, 1));
  EXPECT_TRUE(AppendEntry(s, 4, 1));
  EXPECT_FALSE(AppendEntry(s, 3, 1));
  EXPECT_EQ(s.AnimSequence, (Entries{{3, 1}, {4, 1}}));
  EXPECT_TRUE(Marked(s, 3, 1));
  EXPECT_FALSE(Marked(s, 5, 1));
}

TEST_F(AnimSequenceTest, CellsOutsideWhatItHoldsAreIgnored) {
  const struct {
    int col, line;
  } outside[] = {{0, 1}, {81, 1}, {1, 0}, {1, 49}};
  for (const auto& c : outside) EXPECT_FALSE(AppendEntry(s, c.col, c.line)) << c.col << "," << c.line;
  EXPECT_TRUE(s.AnimSequence.empty());
  EXPECT_TRUE(AppendEntry(s, 80, 48));
}

TEST_F(AnimSequenceTest, AFullSequenceTakesNoMore) {
  // One full pass marks all 80 * 48 = 3840 cells. Clearing the marks lets the same cells be added
  // again.
  for (int line = 1; line <= 48; ++line)
    for (int col = 1; col <= 80; ++col) AppendEntry(s, col, line);
  ASSERT_EQ(s.AnimSequence.size(), 3840u);
  ClearMarks(s);
  for (int line = 1; line <= 48; ++line)
    for (int col = 1; col <= 80; ++col) AppendEntry(s, col, line);
  ClearMarks(s);
  for (int line = 1; line <= 4; ++line)
    for (int col = 1; col <= 80; ++col) AppendEntry(s, col, line);
  // Two full passes plus 4 lines of 80 give 3840 * 2 + 320 = 8000, the limit. The next append is
  // refused and leaves no mark.
  EXPECT_EQ(s.AnimSequence.size(), 8000u);
  EXPECT_FALSE(AppendEntry(s, 1, 5));
  EXPECT_FALSE(Marked(s, 1, 5));
}

TEST_F(AnimSequenceTest, RemovingTakesTheLastEntryOfAMarkedCell) {
  // (2,1) from an earlier stay, then again in this one.
  s.AnimSequence = {{2, 1}, {5, 5}};
  AppendEntry(s, 2, 1);
  AppendEntry(s, 7, 1);
  EXPECT_TRUE(RemoveEntry(s, 2, 1));
  EXPECT_EQ(s.AnimSequence, (Entries{{2, 1}, {5, 5}, {7, 1}}));
  EXPECT_FALSE(Marked(s, 2, 1));
  // Neither a cell of an earlier stay nor one taken out already.
  EXPECT_FALSE(RemoveEntry(s, 5, 5));
  EXPECT_FALSE(RemoveEntry(s, 2, 1));
  EXPECT_EQ(s.AnimSequence.size(), 3u);
}

TEST_F(AnimSequenceTest, TheLastEntryComesOutWithItsMark) {
  SequencePos taken{};
  // An empty sequence gives nothing and returns false.
  EXPECT_FALSE(TakeLastEntry(s, taken));
  AppendEntry(s, 1, 1);
  AppendEntry(s, 9, 3);
  EXPECT_TRUE(TakeLastEntry(s, taken));
  EXPECT_EQ(taken, (SequencePos{9, 3}));
  EXPECT_FALSE(Marked(s, 9, 3));
  EXPECT_EQ(s.AnimSequence, (Entries{{1, 1}}));
}

TEST(AnimSequenceReverse, TwiceGivesTheOrderBackAndTheMiddleStays) {
  // Empty, single, even and odd lengths, plus one list in no sorted order.
  const Entries cases[] = {{}, {{1, 1}}, {{1, 1}, {2, 1}}, {{1, 1}, {2, 1}, {3, 1}}, {{4, 4}, {1, 2}, {3, 3}, {2, 2}}};
  for (const Entries& original : cases) {
    Entries e = original;
    ReverseEntries(e);
    if (!e.empty()) {
      EXPECT_EQ(e.front(), original.back());
    }
    // With an odd length the middle entry keeps its place.
    if (e.size() % 2 == 1) {
      EXPECT_EQ(e[e.size() / 2], original[e.size() / 2]);
    }
    ReverseEntries(e);
    EXPECT_EQ(e, original);
  }
}

TEST(AnimSequenceState, DisposingAndAdoptingReplaceTheSequence) {
  AnimationState s;
  EXPECT_FALSE(s.AnimInMemory);
  CreateAnimation(s);
  AppendEntry(s, 1, 1);
  CreateAnimation(s);  // one in memory stays
  EXPECT_EQ(s.AnimSequence.size(), 1u);
  // Replaces the sequence as given, duplicates included, and marks an animation as in memory.
  AdoptWriteOrder(s, {{3, 2}, {4, 2}, {3, 2}});
  EXPECT_TRUE(s.AnimInMemory);
  EXPECT_EQ(s.AnimSequence, (Entries{{3, 2}, {4, 2}, {3, 2}}));
  DisposeAnimation(s);
  EXPECT_FALSE(s.AnimInMemory);
  EXPECT_TRUE(s.AnimSequence.empty());
}

TEST(AnimSequenceState, TheResetLeavesNothingInMemory) {
  // ResetAnimation works on the global gAnimation, not on a state passed to it.
  CreateAnimation(gAnimation);
  AppendEntry(gAnimation, 2, 2);
  ResetAnimation();
  EXPECT_FALSE(gAnimation.AnimInMemory);
  EXPECT_TRUE(gAnimation.AnimSequence.empty());
  EXPECT_FALSE(Marked(gAnimation, 2, 2));
}

}  // namespace
