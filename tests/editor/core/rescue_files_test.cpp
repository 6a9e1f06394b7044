// Rescue files in the running editor: the periodic copy appears once
// RESCUEINTERVAL seconds of changes have passed (virtual clock), a clean save
// and a clean quit take the files away, and the next start offers what an
// earlier session left behind, but not what a running one keeps.
#include "editor/core/rescue_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "platform/rescue_writer.h"
#include "tests/support/editor_harness.h"

namespace {

namespace fs = std::filesystem;

std::string ReadRescueFile(const std::string& path) {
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
  // The name is claimed at the first change; the copy waits for the interval.
  ASSERT_EQ(Files(), std::vector<std::string>{"NONAME.page1.ans"});
  EXPECT_EQ(ReadRescueFile(Dir() + "/NONAME.page1.ans"), "") << "written before the interval had passed";
  Idle(10500);
  ASSERT_EQ(Files(), std::vector<std::string>{"NONAME.page1.ans"});
  const std::string bytes = ReadRescueFile(Dir() + "/NONAME.page1.ans");
  EXPECT_NE(bytes.find("Hello"), std::string::npos) << bytes;

  // Later changes wait their own interval.
  ed_.Keys(" world");
  Idle(30000);
  EXPECT_EQ(ReadRescueFile(Dir() + "/NONAME.page1.ans").find("world"), std::string::npos);
  Idle(31000);
  EXPECT_NE(ReadRescueFile(Dir() + "/NONAME.page1.ans").find("Hello world"), std::string::npos);
}

TEST_F(RescueFilesTest, IntervalZeroWritesNothingWhileRunning) {
  ed_.Start({}, [] { gEditor.RESCUEINTERVAL = 0; });
  ed_.Keys("Hello");
  Idle(10 * 60 * 1000);
  EXPECT_EQ(ReadRescueFile(Dir() + "/NONAME.page1.ans"), "");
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
  EXPECT_NE(ReadRescueFile(Dir() + "/NONAME.page1.ans").find("one"), std::string::npos);
  EXPECT_NE(ReadRescueFile(Dir() + "/NONAME.page2.ans").find("two"), std::string::npos);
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
  EXPECT_EQ(ReadRescueFile(Dir() + "/NONAME.page1.ans"), "old");
  ed_.Key(scan::AltX);
  ed_.Keys("n");
  ASSERT_TRUE(ed_.session().Ended());
  // Only this session's own file goes with the quit.
  EXPECT_EQ(Files(), std::vector<std::string>{"NONAME.page1.ans"});
}

// Another txq running with the same home keeps its rescue files locked: they
// are not offered and not removed. A file nobody holds is offered; one that
// was claimed and never written (its owner killed at once) holds nothing and
// goes.
TEST_F(RescueFilesTest, OnlyFilesOfEndedInstancesAreOffered) {
  fs::create_directories(Dir());
  std::ofstream(Dir() + "/running.page1.ans", std::ios::binary) << "\x1b[0mstill being edited";
  std::ofstream(Dir() + "/ended.page2.ans", std::ios::binary) << "\x1b[0mleft behind";
  std::ofstream(Dir() + "/claimed.page3.ans", std::ios::binary) << "";
  // The other instance's lock, as its rescue writer holds it.
  const int other = LockLeftOverRescue(Dir() + "/running.page1.ans");
  ASSERT_GE(other, 0);
  ed_.Start();
  EXPECT_EQ(ed_.Text(1, 25, 41), "1 page was rescued when txq ended before.");
  ed_.Keys("y");
  EXPECT_EQ(ed_.Trimmed(2), "left behind");
  EXPECT_EQ(gPages.CurrentFile.Name, "ended");
  EXPECT_FALSE(fs::exists(Dir() + "/claimed.page3.ans"));
  // Saying N to the quit question lets this session's pages go, not the other's.
  ed_.Key(scan::AltX);
  ed_.Keys("n");
  ASSERT_TRUE(ed_.session().Ended());
  EXPECT_EQ(Files(), std::vector<std::string>{"running.page1.ans"});
  EXPECT_EQ(ReadRescueFile(Dir() + "/running.page1.ans"), "\x1b[0mstill being edited");
  close(other);
}

// A new page's rescue file never takes the name of a file another instance
// holds, even one it has not written yet.
TEST_F(RescueFilesTest, ANameAnotherInstanceClaimedIsNotTaken) {
  fs::create_directories(Dir());
  std::ofstream(Dir() + "/NONAME.page1.ans", std::ios::binary) << "";
  const int other = LockLeftOverRescue(Dir() + "/NONAME.page1.ans");
  ASSERT_GE(other, 0);
  ed_.Start();
  ed_.Keys("mine");
  Idle(61000);
  EXPECT_EQ(Files(), (std::vector<std::string>{"NONAME.page1.ans", "NONAME.page1~2.ans"}));
  EXPECT_EQ(ReadRescueFile(Dir() + "/NONAME.page1.ans"), "");
  EXPECT_NE(ReadRescueFile(Dir() + "/NONAME.page1~2.ans").find("mine"), std::string::npos);
  close(other);
}

// When rescue files cannot be made, the pages have no crash protection: the
// status row says so, once.
TEST_F(RescueFilesTest, NoRescueFilesIsToldOnceOnTheStatusRow) {
  // The state directory is under a file: nothing can be made there, by anyone.
  std::ofstream(ed_.home() + "/file") << "x";
  setenv("XDG_STATE_HOME", (ed_.home() + "/file/state").c_str(), 1);  // the harness puts it back
  ed_.Start();
  const int bells = ed_.machine().bells;
  ed_.Keys("a");
  EXPECT_EQ(ed_.Trimmed(25), "Crash protection off: no rescue files (Not a directory)");
  EXPECT_EQ(ed_.machine().bells, bells + 1);
  ed_.Keys("b");
  EXPECT_EQ(ed_.Text(1, 25, 8), "X: 3 Y: ");
  ed_.Keys("c");
  Idle(61000);
  EXPECT_EQ(ed_.Text(1, 25, 8), "X: 4 Y: ");
  EXPECT_EQ(ed_.machine().bells, bells + 1);
}

// With the usual state directory under the home directory, the notices that
// name it fit on the status row whole.
TEST_F(RescueFilesTest, TheNoticesNamingTheDirectoryFitTheStatusRow) {
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome != nullptr ? oldHome : "";
  setenv("HOME", ed_.home().c_str(), 1);
  unsetenv("XDG_STATE_HOME");
  const std::string dir = ed_.home() + "/.local/state/txq/rescue";
  fs::create_directories(dir);
  std::ofstream(dir + "/NONAME.page1.ans", std::ios::binary) << "old";
  ed_.Start();
  ed_.Keys("n");
  EXPECT_EQ(ed_.Trimmed(25), "Rescue files kept in ~/.local/state/txq/rescue (txq --rescue). Press any key");
  ed_.Keys(" ");
  if (oldHome != nullptr)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
}

// txq --rescue names each file with its control characters escaped, and
// tells a running instance's files from those left behind.
TEST_F(RescueFilesTest, TheListingEscapesNamesAndTellsWhichAreInUse) {
  fs::create_directories(Dir());
  std::ofstream(Dir() + "/a\x1b]0;owned\x07.page1.ans", std::ios::binary) << "x";
  std::ofstream(Dir() + "/busy.page2.ans", std::ios::binary) << "y";
  const int other = LockLeftOverRescue(Dir() + "/busy.page2.ans");
  ASSERT_GE(other, 0);
  const std::string text = RescueListText();
  EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
  EXPECT_EQ(text.find('\x07'), std::string::npos) << text;
  EXPECT_NE(text.find("  a\\e]0;owned\\a.page1.ans "), std::string::npos) << text;
  EXPECT_NE(text.find("(page of a\\e]0;owned\\a)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("(a page of busy in a running txq)\n"), std::string::npos) << text;
  close(other);
}

}  // namespace
