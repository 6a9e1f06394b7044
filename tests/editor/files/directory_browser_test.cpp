// The directory browser on real directories: what it lists and in which
// order, its pages, the letter jump, walking into directories, a new mask,
// and the ways out.
#include "editor/files/directory_browser.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "common/home_dir.h"
#include "editor/files/directory_listing.h"
#include "tests/formats/file_dialog_support.h"

namespace {

class DirectoryBrowserTest : public FileDialogTest {
 protected:
  // The browser on mask; the result lands in result_ when it ends.
  void Browse(const std::string& mask) {
    Run([this, mask] { result_ = DirectoryBrowser(mask); });
  }
  // 30 names beginning with A and 9 with M: with ".." first, the 32nd name
  // is the first M.
  void FortyNames() {
    for (int i = 0; i < 30; ++i) Touch("A" + std::to_string(10 + i) + ".ANS");
    for (int i = 0; i < 9; ++i) Touch("M" + std::to_string(10 + i) + ".ANS");
  }
  static uint8_t Bar() { return static_cast<uint8_t>(gEditor.MENUHIFG + 16 * gEditor.MENUHIBG); }

  std::string result_ = "unset";
};

TEST_F(DirectoryBrowserTest, ListsDirectoriesFirstThenMatchingFiles) {
  gEditor = EditorState{};
  for (const char* name : {"A.ANS", "B.ASC", "C.TXT", "d.avt", "e.Ans", ".hidden.ans"}) Touch(name);
  MakeDir("SUB");
  MakeDir("art");
  MakeDir(".git");
  const DirectoryListing listing = ListDirectory("*.$$$");
  ASSERT_TRUE(listing.ok);
  EXPECT_EQ(listing.names, (std::vector<std::string>{"../", "art/", "SUB/", "A.ANS", "B.ASC", "d.avt", "e.Ans"}));

  const DirectoryListing all = ListDirectory("*.*");
  EXPECT_EQ(all.names.size(), 8u);  // C.TXT as well
  EXPECT_EQ(ListDirectory("c.txt").names.back(), "C.TXT");
}

TEST_F(DirectoryBrowserTest, ShowsThirtyTwoNamesAPageAndTurnsPages) {
  FortyNames();
  Browse("*.ANS");
  EXPECT_EQ(Text(10, 8, 13), "\xFE Directory \xFE");
  EXPECT_EQ(Text(24, 8, 26), " 1( 2) \xFE F4 for new mask \xFE");
  EXPECT_EQ(Text(10, 19, static_cast<int>(dir_.size()) + 9), "\xFE " + dir_ + "*.ANS \xFE");
  // Row by row, four names a row, columns 10, 24, 38 and 52.
  EXPECT_EQ(Text(10, 10, 55), "../           A10.ANS       A11.ANS       A12.ANS      ");
  EXPECT_EQ(Text(10, 17, 55), "A37.ANS       A38.ANS       A39.ANS       M10.ANS      ");
  EXPECT_EQ(ScreenAttrAt(10, 10), Bar());
  Keys(Ext(scan::PgDn));
  EXPECT_EQ(Text(24, 8, 6), " 2( 2)");
  EXPECT_EQ(Text(10, 10, 55), "M11.ANS       M12.ANS       M13.ANS       M14.ANS      ");
  EXPECT_EQ(Text(10, 11, 55), "M15.ANS       M16.ANS       M17.ANS       M18.ANS      ");
  EXPECT_EQ(Text(10, 12, 20), std::string(20, ' '));
  Keys(Ext(scan::PgDn));  // not beyond the last page
  EXPECT_EQ(Text(24, 8, 6), " 2( 2)");
  // Enter on an empty place is ignored.
  Keys(Ext(scan::Up) + Ext(scan::Up) + "\r");  // from row 1 to row 7 of column 4
  EXPECT_FALSE(Ended());
  Keys(Ext(scan::PgUp) + Ext(scan::PgUp));
  EXPECT_EQ(Text(24, 8, 6), " 1( 2)");
  Keys("\x1b");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(result_, "");
}

TEST_F(DirectoryBrowserTest, ALetterJumpsToTheFirstNameWithThatInitial) {
  FortyNames();
  Browse("*.ANS");
  Keys(Ext(scan::PgDn));
  Keys("m");  // the 32nd name: page 1, the last name of row 8
  EXPECT_EQ(Text(24, 8, 6), " 1( 2)");
  EXPECT_EQ(ScreenAttrAt(52, 17), Bar());
  EXPECT_NE(ScreenAttrAt(10, 10), Bar());
  Keys("Z");  // no name begins with Z: the bar stays
  EXPECT_EQ(ScreenAttrAt(52, 17), Bar());
  Keys("\r");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(result_, dir_ + "M10.ANS");
}

TEST_F(DirectoryBrowserTest, WalksIntoDirectoriesAndEscGoesBackToTheStart) {
  MakeDir("sub/deeper");
  Touch("sub/inner.ans");
  Touch("top.ans");
  Browse("*.ans");
  EXPECT_EQ(Text(10, 10, 42), "../           sub/          top.ans       ");
  Keys(Ext(scan::Right) + "\r");  // into sub/
  EXPECT_EQ(CurrentDirectory(), dir_ + "sub/");
  EXPECT_EQ(Text(10, 10, 42), "../           deeper/       inner.ans     ");
  EXPECT_EQ(Text(10, 19, static_cast<int>(dir_.size()) + 13), "\xFE " + dir_ + "sub/*.ans \xFE");
  Keys("\x1b");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(result_, "");
  EXPECT_EQ(CurrentDirectory(), dir_);
}

TEST_F(DirectoryBrowserTest, AChosenFileLeavesTheCurrentDirectoryWhereBrowsingLed) {
  Touch("sub/inner.ans");
  Browse("*.ans");
  Keys(Ext(scan::Right) + "\r");  // into sub/
  Keys("i\r");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(result_, dir_ + "sub/inner.ans");
  EXPECT_EQ(CurrentDirectory(), dir_ + "sub/");
}

TEST_F(DirectoryBrowserTest, F4AsksForANewMask) {
  Touch("pic.ans");
  Touch("pic.asc");
  Browse("*.ans");
  EXPECT_EQ(Text(24, 10, 7), "pic.ans");
  Keys(Ext(scan::F4));
  EXPECT_EQ(Text(12, 11, 23), "\xFE Enter Directorymask \xFE");
  Keys("*.asc\r");
  EXPECT_EQ(Text(24, 10, 7), "pic.asc");
  EXPECT_EQ(gDirMask.DirMask, "*.asc");
  Keys(Ext(scan::F4) + "\x1b");  // Esc at a later question keeps the mask
  EXPECT_FALSE(Ended());
  EXPECT_EQ(Text(24, 10, 7), "pic.asc");
  Keys("\x1b");
  EXPECT_TRUE(Ended());
}

TEST_F(DirectoryBrowserTest, AnEmptyMaskIsAskedForFirst) {
  Touch("pic.ans");
  Browse("");
  EXPECT_EQ(Text(12, 11, 23), "\xFE Enter Directorymask \xFE");
  EXPECT_EQ(Text(12, 12, 5), "*.$$$");  // the remembered mask
  Keys("\x1b");  // Esc at the first question ends the browser
  ASSERT_TRUE(Ended());
  EXPECT_EQ(result_, "");
}

TEST_F(DirectoryBrowserTest, AnInvalidPathIsReported) {
  Browse(dir_ + "missing/*.*");
  EXPECT_EQ(Text(7, 5, 29), "Invalid path... Press any key");
  Keys(" ");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(result_, "");
  EXPECT_EQ(CurrentDirectory(), dir_);
}

TEST_F(DirectoryBrowserTest, TheMaskDirectoryBecomesTheCurrentOne) {
  Touch("sub/a.ans");
  Browse("sub/*.ANS");
  EXPECT_EQ(CurrentDirectory(), dir_ + "sub/");
  EXPECT_EQ(gDirMask.DirMask, "*.ANS");
  EXPECT_EQ(Text(24, 10, 5), "a.ans");
  Keys(Ext(scan::Right) + "\r");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(result_, dir_ + "sub/a.ans");
}

}  // namespace
