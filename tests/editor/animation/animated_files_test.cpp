// Animated files in the running editor: the save with the Animation option
// writes the sequence, the warning about cells outside it, a load that
// makes the file's order the sequence again (and saves the same bytes),
// and files with writes the sequence cannot keep.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "editor/animation/anim_sequence.h"
#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "platform/key_codes.h"
#include "tests/formats/file_dialog_support.h"
#include "tests/support/editor_harness.h"

namespace {

namespace fs = std::filesystem;

using Entries = std::vector<SequencePos>;

class AnimatedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/txq-anim-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = std::string(pattern) + "/";
    ed.Start({}, [] {
      ClearPickList();
      gEditor.INVERTUNDERCURSOR = false;
      gEditor.LOADMODE = 3;
    });
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  bool StatusHas(const std::string& text) { return ed.Row(View().StatusRow).find(text) != std::string::npos; }
  // F2 on a page not saved yet: the name, Animation switched on, confirmed.
  void SaveAnimated(const std::string& name) {
    ed.Keys(Ext(scan::F2) + dir_ + name + "\r" + Ext(scan::F10) + Ext(scan::PgDn) + "\r");
  }
  void Load(const std::string& file) { ed.Keys(Ext(scan::F3) + dir_ + file + "\r"); }

  EditorHarness ed;
  std::string dir_;
};

TEST_F(AnimatedFilesTest, TheSavedOrderComesBackAndSavesTheSameBytes) {
  ed.Keys("Hi" + Ext(scan::Down) + Ext(scan::Home) + "Yo" + Ext(scan::Home));
  ed.Keys(Ext(scan::F5) + "W2\r");  // right to left over the whole view
  ASSERT_EQ(gAnimation.AnimSequence.size(), 80u * 23u);
  SaveAnimated("pic");
  const std::string first = ReadWholeFile(dir_ + "pic.ANS");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(gPages.Changes, 0);
  EXPECT_NE(first.find("\x1b[2J"), std::string::npos);

  ed.Keys(Ext(scan::F10) + "PI");  // a load brings the sequence back by itself
  ASSERT_FALSE(gAnimation.AnimInMemory);
  Load("pic.ANS");
  EXPECT_TRUE(gAnimation.AnimInMemory);
  // The blanks of the cleared screen were left out; the rest came right to left.
  EXPECT_EQ(gAnimation.AnimSequence, (Entries{{2, 1}, {2, 2}, {1, 1}, {1, 2}}));
  EXPECT_TRUE(gPages.CurrentFile.Animation);
  EXPECT_EQ(ed.Text(1, 2, 2), "Hi");
  EXPECT_EQ(ed.Text(1, 3, 2), "Yo");

  fs::remove(dir_ + "pic.ANS");
  ed.Keys(Ext(scan::F2) + Ext(scan::PgDn) + "\r");
  EXPECT_EQ(ReadWholeFile(dir_ + "pic.ANS"), first);
}

TEST_F(AnimatedFilesTest, TheAvatarFormComesBackToo) {
  ed.Keys("Ab" + Ext(scan::Home));
  ed.Keys(Ext(scan::F5) + "  \r");
  // Cursor-home (F9 once): an Avatar file that clears reads back as one
  // that homes.
  ed.Keys(Ext(scan::F2) + dir_ + "pic\r" + Ext(scan::F5) + Ext(scan::F7) + Ext(scan::F9) + Ext(scan::F10) +
          Ext(scan::PgDn) + "\r");
  const std::string first = ReadWholeFile(dir_ + "pic.AVT");
  EXPECT_FALSE(fs::exists(dir_ + "pic.ANS"));
  EXPECT_NE(first.find("Ab"), std::string::npos);
  Load("pic.AVT");
  EXPECT_EQ(gAnimation.AnimSequence, (Entries{{1, 1}, {2, 1}}));
  fs::remove(dir_ + "pic.AVT");
  // A load ticks the ANSI form as any new file record does.
  ed.Keys(Ext(scan::F2) + Ext(scan::F5) + Ext(scan::F7) + Ext(scan::PgDn) + "\r");
  EXPECT_EQ(ReadWholeFile(dir_ + "pic.AVT"), first);
}

TEST_F(AnimatedFilesTest, CellsOutsideTheSequenceAreWarnedAbout) {
  ed.Keys("Hi" + Ext(scan::Home));
  ed.Keys(Ext(scan::F5) + " \r");  // H only
  SaveAnimated("pic");
  EXPECT_NE(ed.Row(6).find("WARNING"), std::string::npos);
  EXPECT_NE(ed.Row(9).find("You are about to save a file as animated"), std::string::npos);
  ed.Keys("x" + Ext(scan::F1));  // other keys are passed over
  EXPECT_NE(ed.Row(6).find("WARNING"), std::string::npos);
  ed.Keys("\x1b");  // abort
  EXPECT_FALSE(fs::exists(dir_ + "pic.ANS"));
  EXPECT_EQ(ed.Row(6).find("WARNING"), std::string::npos);

  // The aborted save kept its settings: Animation is on.
  ed.Keys(Ext(scan::F2) + Ext(scan::PgDn) + "\r");
  EXPECT_NE(ed.Row(6).find("WARNING"), std::string::npos);
  ed.Keys("\r");  // back to the save options
  EXPECT_NE(ed.Row(5).find("Saveoptions"), std::string::npos);
  ed.Keys(Ext(scan::PgDn) + "\r");
  ed.Keys(" ");  // save anyway
  EXPECT_TRUE(fs::exists(dir_ + "pic.ANS"));
  EXPECT_EQ(ReadWholeFile(dir_ + "pic.ANS").find('i'), std::string::npos);

  // With every used cell in the sequence nothing is asked.
  ed.Keys(Ext(scan::F5) + Ext(scan::Home) + Ext(scan::Right) + " \r");
  ed.Keys(Ext(scan::F2) + Ext(scan::PgDn) + "\r");
  EXPECT_EQ(ed.Row(6).find("WARNING"), std::string::npos);
  EXPECT_NE(ReadWholeFile(dir_ + "pic.ANS").find('i'), std::string::npos);
}

TEST_F(AnimatedFilesTest, WritesTheSequenceCannotKeepAreToldAbout) {
  // A line below 48, and 101 lines' worth of writes on line 4: past the
  // 8000th they are left out.
  std::string bytes = "\x1b[2J\x1b[2;5HA\x1b[60;1HC\x1b[2;5HD";
  for (int i = 0; i < 101; ++i) bytes += "\x1b[4;1H" + std::string(80, 'z');
  WriteWholeFile(dir_ + "bad.ans", bytes);
  Load("bad.ans");
  EXPECT_TRUE(StatusHas("Sequence: 1 writes outside 80x48 and 82 past the 8000th left out")) << ed.Row(View().StatusRow);
  ed.Keys(" ");
  EXPECT_TRUE(StatusHas("writes went over cells written before")) << ed.Row(View().StatusRow);
  ed.Keys(" ");
  EXPECT_TRUE(gAnimation.AnimInMemory);
  ASSERT_EQ(gAnimation.AnimSequence.size(), 8000u);
  EXPECT_EQ(gAnimation.AnimSequence[0], (SequencePos{5, 2}));
  EXPECT_EQ(gAnimation.AnimSequence[1], (SequencePos{5, 2}));  // the write over it
  EXPECT_EQ(gAnimation.AnimSequence[2], (SequencePos{1, 4}));
  EXPECT_EQ(ed.Text(5, 3, 1), "D");  // the picture holds what was written last
}

}  // namespace
