// Rescue files in the running editor: the periodic copy appears once
// RESCUEINTERVAL seconds of changes have passed (virtual clock), a clean save
// and a clean quit take the files away, and the next start offers what an
// earlier session left behind.
#include "editor/core/rescue_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "tests/support/editor_harness.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RescueFileNames, MadeFromThePageAndReadBack) {
  EXPECT_EQ(RescueFileName("NONAME", 1), "NONAME.page1.ans");
  EXPECT_EQ(RescueFileName("my.art", 8), "my.art.page8.ans");
  const std::pair<const char*, const char*> cases[] = {
      {"NONAME.page1.ans", "NONAME"},
      {"my.art.page8.ans", "my.art"},
      {"pic.page3~2.ans", "pic"},  // a second copy, the first name being taken
      {"pic.page.ans", ""},
      {"pic.pagex.ans", ""},
      {"pic.page1~.ans", ""},
      {"pic.page1.ans.part", ""},  // a copy still being written
      {".page1.ans", ""},
      {"pic.ans", ""},
      {"", ""},
  };
  for (const auto& [file, name] : cases) EXPECT_EQ(RescuedPageName(file), name) << file;
}

class RescueFilesTest : public ::testing::Test {
 protected:
  std::string Dir() const { return ed_.home() + "/state/txq/rescue"; }
  std::vector<std::string> Files() const { return ListRescueFiles(Dir()); }
  // The user does nothing for ms of virtual time.
  void Idle(int ms) {
    ed_.machine().Pause(ms);
    ed_.session().WaitUntilWaiting();
  }

  EditorHarness ed_;
};

TEST_F(RescueFilesTest, ThePeriodicCopyAppearsWithinTheInterval) {
  ed_.Start();
  ed_.Keys("Hello");
  Idle(50000);
  EXPECT_TRUE(Files().empty()) << "written before the interval had passed";
  Idle(10500);
  ASSERT_EQ(Files(), std::vector<std::string>{"NONAME.page1.ans"});
  const std::string bytes = ReadAll(Dir() + "/NONAME.page1.ans");
  EXPECT_NE(bytes.find("Hello"), std::string::npos) << bytes;

  // Later changes wait their own interval.
  ed_.Keys(" world");
  Idle(30000);
  EXPECT_EQ(ReadAll(Dir() + "/NONAME.page1.ans").find("world"), std::string::npos);
  Idle(31000);
  EXPECT_NE(ReadAll(Dir() + "/NONAME.page1.ans").find("Hello world"), std::string::npos);
}

TEST_F(RescueFilesTest, IntervalZeroWritesNothingWhileRunning) {
  ed_.Start({}, [] { gEditor.RESCUEINTERVAL = 0; });
  ed_.Keys("Hello");
  Idle(10 * 60 * 1000);
  EXPECT_TRUE(Files().empty());
}

TEST_F(RescueFilesTest, ACleanSaveRemovesThePagesFile) {
  ed_.Start();
  ed_.Keys("Hi");
  Idle(61000);
  ASSERT_EQ(Files().size(), 1u);
  ed_.Keys(Ext(scan::F2) + ed_.home() + "/pic\r" + Ext(scan::PgDn) + "\r");
  ASSERT_EQ(gPages.Changes, 0);
  EXPECT_TRUE(Files().empty());
}

TEST_F(RescueFilesTest, ACleanQuitRemovesEveryPagesFile) {
  ed_.Start({}, {}, [] { AllocPage(2, 48, true); });
  ed_.Keys("one" + Ext(scan::AltJ) + "2" + "two");
  Idle(61000);
  ASSERT_EQ(Files(), (std::vector<std::string>{"NONAME.page1.ans", "NONAME.page2.ans"}));
  EXPECT_NE(ReadAll(Dir() + "/NONAME.page1.ans").find("one"), std::string::npos);
  EXPECT_NE(ReadAll(Dir() + "/NONAME.page2.ans").find("two"), std::string::npos);
  ed_.Key(scan::AltX);
  ed_.Keys("n");
  ed_.Keys("n");
  ASSERT_TRUE(ed_.session().Ended());
  EXPECT_TRUE(Files().empty());
}

TEST_F(RescueFilesTest, TheNextStartOffersThemAndLoadsThemIntoFreePages) {
  fs::create_directories(Dir());
  std::ofstream(Dir() + "/art.page3.ans", std::ios::binary) << "\x1b[0;1;33mRESCUED ART";
  std::ofstream(Dir() + "/pic.page1.ans", std::ios::binary) << "\x1b[0mrescued pic";
  ed_.Start();
  EXPECT_EQ(ed_.Text(1, 25, 52), "2 pages were rescued when txq ended before. Load int");
  ed_.Keys("y");
  // In the order of their pages, into page 1 (empty and untouched) and page 2.
  EXPECT_EQ(gPages.CurrentPage, 1);
  EXPECT_EQ(ed_.Trimmed(2), "rescued pic");
  EXPECT_EQ(gPages.CurrentFile.Name, "pic");
  EXPECT_TRUE(gPages.CurrentFile.NameUnconfirmed);
  EXPECT_NE(gPages.Changes, 0) << "a rescued page counts as unsaved";
  ASSERT_EQ(PageRec(2).Lines, gEditor.DEFAULTLINESPERPAGE);
  EXPECT_EQ(PageRec(2).File.Name, "art");
  EXPECT_NE(PageRec(2).SavedChanges, 0);
  EXPECT_EQ(CellChar(GetPageCell(1, 1, 2)), 'R');
  // They stay this session's rescue files until the pages are saved or quit.
  EXPECT_EQ(Files().size(), 2u);
  ed_.Key(scan::AltX);
  ed_.Keys("n");
  ed_.Keys("n");
  ASSERT_TRUE(ed_.session().Ended());
  EXPECT_TRUE(Files().empty());
}

TEST_F(RescueFilesTest, DecliningTheOfferKeepsTheFilesAndNewOnesGetOtherNames) {
  fs::create_directories(Dir());
  std::ofstream(Dir() + "/NONAME.page1.ans", std::ios::binary) << "old";
  ed_.Start();
  EXPECT_EQ(ed_.Text(1, 25, 43), "1 page was rescued when txq ended before. L");
  ed_.Keys("n");
  ed_.Keys(" ");
  ed_.Keys("new");
  Idle(61000);
  EXPECT_EQ(Files(), (std::vector<std::string>{"NONAME.page1.ans", "NONAME.page1~2.ans"}));
  EXPECT_EQ(ReadAll(Dir() + "/NONAME.page1.ans"), "old");
  ed_.Key(scan::AltX);
  ed_.Keys("n");
  ASSERT_TRUE(ed_.session().Ended());
  // Only this session's own file goes with the quit.
  EXPECT_EQ(Files(), std::vector<std::string>{"NONAME.page1.ans"});
}

}  // namespace
