// The undo history: a load as one step with its file record and the page's
// size, a history of its own for each page, the change counter, and the
// bounds that drop the oldest steps.
#include "editor/core/undo_history.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "editor/core/editor_keys.h"
#include "editor/core/page_store.h"
#include "tests/support/editor_harness.h"
#include "tests/support/page_fixture.h"

namespace {

const std::string kStepBack = Ext(scan::AltBackspace);
const std::string kStepForward = Ext(scan::AltEquals);

class UndoHistoryEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    ed.Start({}, [] {
      gEditor.INVERTUNDERCURSOR = false;
      // The page menu comes later in these tests' keys: a spare key stands in.
      SetExtendedKeyCommand(scan::F5, CommandId::AllocatePage);
    });
  }
  // Loads the file (written into the home directory first) with F3; a
  // changed page is not saved first.
  void Load(const std::string& name, const std::string& bytes) {
    std::ofstream(ed.home() + "/" + name, std::ios::binary) << bytes;
    const bool changed = gPages.Changes != 0;
    ed.Key(scan::F3);
    ed.Keys(ed.home() + "/" + name + "\r");
    if (changed) ed.Keys("n");
  }
  EditorHarness ed;
};

TEST_F(UndoHistoryEditor, ALoadIsOneStepWithItsFileRecord) {
  ed.Keys("old ");
  ed.Keys("mine");
  Load("pic.ans", "Hi there");
  ASSERT_EQ(ed.Trimmed(2), "Hi there");
  EXPECT_EQ(gPages.CurrentFile.Name, "pic");
  EXPECT_EQ(gPages.Changes, 0);
  EXPECT_EQ(StepsBack(1), 1u);  // the typing before the load is gone

  ed.Keys(kStepBack);
  EXPECT_EQ(ed.Trimmed(2), "old mine");
  EXPECT_EQ(gPages.CurrentFile.Name, "NONAME");
  EXPECT_EQ(gPages.Changes, 1);  // a step back is a change: quitting asks
  EXPECT_EQ(StepsBack(1), 0u);
  EXPECT_EQ(StepsForward(1), 1u);

  ed.Keys(kStepForward);
  EXPECT_EQ(ed.Trimmed(2), "Hi there");
  EXPECT_EQ(gPages.CurrentFile.Name, "pic");
  EXPECT_EQ(gPages.Changes, 2);
}

// A picture taller than the page made it grow: a step back gives the page
// its size again, a step forward the loaded size, and Esc then still swaps
// whole pages with the undo copy the load took.
TEST_F(UndoHistoryEditor, ATallLoadTakenBackGivesThePageItsSize) {
  std::string text;
  for (int i = 1; i <= 100; ++i) text += "line " + std::to_string(i) + "\r\n";
  const int lines = Current().Lines;
  Load("tall.ans", text);
  const int tall = Current().Lines;
  ASSERT_GE(tall, 100);
  ed.Key(scan::CtrlPgDn);  // the view at the end of the tall page
  ed.Keys(kStepBack);
  EXPECT_EQ(Current().Lines, lines);
  EXPECT_LE(Current().Top, lines - View().Height() + 1);
  EXPECT_EQ(ed.Trimmed(2), "");
  ed.Keys(kStepForward);
  EXPECT_EQ(Current().Lines, tall);
  EXPECT_EQ(CellChar(GetPageCell(5, 100, 1)), ' ');
  EXPECT_EQ(CellChar(GetPageCell(6, 100, 1)), '1');
  ed.Keys(kStepBack);
  ed.Keys("\x1B");
  EXPECT_EQ(Current().Lines, tall);
  EXPECT_EQ(CellChar(GetPageCell(1, 1, 1)), 'l');
  ed.Keys("\x1B");
  EXPECT_EQ(Current().Lines, lines);
  EXPECT_EQ(CellChar(GetPageCell(1, 1, 1)), ' ');
}

TEST_F(UndoHistoryEditor, EachPageHasAHistoryOfItsOwn) {
  ed.Keys("one");
  ed.Key(scan::F5);
  ed.Keys("\r ");  // 48 lines, and the popup closes
  ed.Key(scan::AltJ);
  ed.Keys("2two");
  ASSERT_EQ(gPages.CurrentPage, 2);
  ed.Keys(kStepBack);
  EXPECT_EQ(ed.Trimmed(2), "");
  EXPECT_EQ(StepsBack(2), 0u);
  EXPECT_EQ(StepsBack(1), 1u);
  ed.Key(scan::AltJ);
  ed.Keys("1");
  EXPECT_EQ(ed.Trimmed(2), "one");
  ed.Keys(kStepBack);
  EXPECT_EQ(ed.Trimmed(2), "");
  ed.Key(scan::AltJ);
  ed.Keys("2" + kStepForward);
  EXPECT_EQ(ed.Trimmed(2), "   two");  // typed where the cursor was on page 1
}

// The history driven directly, without the editing loop: each change
// recorded is a step of its own.
class UndoHistoryBounds : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    RecordPageSteps();  // the page as it starts
  }
};

TEST_F(UndoHistoryBounds, AtMostTheStepLimitTheOldestDropped) {
  const int first = View().FirstRow;
  const size_t extra = 5;
  for (size_t i = 0; i < kMaxUndoSteps + extra; ++i) {
    PutCell(1 + static_cast<int>(i % 80), first + static_cast<int>(i / 80 % 20), MakeCell('a' + i % 26, 0x07));
    RecordPageSteps();
  }
  EXPECT_EQ(StepsBack(1), kMaxUndoSteps);
  EXPECT_LT(HistoryBytes(1), kMaxUndoSteps * 100);
  while (UndoStepBack()) {
  }
  // The first five cells stay as the five dropped steps left them.
  EXPECT_EQ(GetChar(5, first), 'e');
  EXPECT_EQ(GetChar(6, first), ' ');
  EXPECT_EQ(StepsForward(1), kMaxUndoSteps);
}

TEST_F(UndoHistoryBounds, AtMostTheMemoryLimitTheOldestDropped) {
  ASSERT_TRUE(AllocPage(1, kMaxTallPageLines, true));
  ShowPage(1);
  RecordPageSteps();
  // Every cell of the tallest page changed, eleven times: about 6.4 MB each.
  const int rounds = 11;
  for (int r = 0; r < rounds; ++r) {
    for (Cell& c : Current().Buffer) c = MakeCell(static_cast<uint8_t>('a' + r), 0x07);
    ShowPage(1);
    RecordPageSteps();
  }
  EXPECT_LE(HistoryBytes(1), kMaxUndoBytes);
  EXPECT_EQ(StepsBack(1), static_cast<size_t>(rounds - 1));
  while (UndoStepBack()) {
  }
  EXPECT_EQ(CellChar(GetPageCell(80, kMaxTallPageLines, 1)), 'a');
}

}  // namespace
