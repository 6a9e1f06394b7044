/*
 * Tests for the Avatar writer. Each case starts from an empty page 1 in blank colours 07 on 0,
 * puts cells and sometimes changes the FileInfo. It then writes an area and compares the file byte
 * for byte with an expected string in the notation of Avt(). The last tests check the save's side
 * effects: the status line, the change counter dropping to 0 on success, an empty file for an
 * empty page, and an untouched old file and counter when the write fails.
 */
#include "formats/avatar_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "editor/files/picture_saving.h"
#include "tests/formats/picture_file_test.h"

namespace {

class AvatarWriterTest : public PictureFileTest {
 protected:
  void SetUp() override {
    PictureFileTest::SetUp();
    // Reset runs after the base SetUp so every test starts from the worked example's blank colours
    // and a cleared page 1.
    Reset();
  }
  // The settings of the worked example and an empty page.
  static void Reset() {
    // Setting the blank colours only matters if ClearPage comes after it, because ClearPage fills
    // page 1 in those colours.
    gPageFill.BlankFore = 7;
    gPageFill.BlankBack = 0;
    ClearPage(1);
  }
  FileInfo ExampleInfo() const {
    FileInfo info = Record();
    // ClearScreen 0 makes the file open with ^L; ExtraLines 1 ends it with one CRLF after the
    // final ^V^A #07, as the cases' expected strings show.
    info.ClearScreen = 0;
    info.ExtraLines = 1;
    return info;
  }
  // Line 1: Hi in 0F; line 2: X in 1E at column 11; line 3: 80 # in 07.
  static void WorkedPage() {
    PutText(1, 1, "Hi", 0x0F);
    Put(11, 2, 'X', 0x1E);
    PutText(1, 3, std::string(80, '#'), 0x07);
  }
  // A failed write is only recorded as a test failure, so the file is still read back and
  // compared. The defaults cover every column of the page, and a y2 of 0 is what the full-page
  // cases pass.
  std::string Write(const FileInfo& info, int x1 = 1, int y1 = 1, int x2 = 80, int y2 = 0) {
    FileResult r = WriteAvatarFile(x1, y1, x2, y2, info);
    EXPECT_TRUE(r.ok) << r.error;
    // The path is built from the extension "AVT" and the FileInfo's name.
    return ReadTestFile(PathWith("AVT", info.Name));
  }
};

struct AvatarWriterCase {
  const char* name;
  std::function<void(FileInfo&)> setup;
  // The two-byte sequences such as ^V^A, #hh hex bytes, SP and CRLF are separated by spaces here.
  const char* expected;  // in the notation of Avt()
  // Block corners, passed on to WriteAvatarFile. Only the narrower-block cases change them.
  int x1 = 1, y1 = 1, x2 = 80, y2 = 0;
};

TEST_F(AvatarWriterTest, WritesTheControlCodesByteForByte) {
  const AvatarWriterCase cases[] = {
      {"worked example", [](FileInfo&) { WorkedPage(); },
       "^L ^V^A #0F Hi CRLF ^Y SP #0A ^V^A #1E X ^V^A #07 CRLF ^Y # #50 ^V^A #07 CRLF"},
      {"two equal characters are written out, three or more repeated",
       [](FileInfo&) { PutText(1, 1, "AABBBC", 0x07); }, "^L ^V^A #07 AA ^Y B #03 C ^V^A #07 CRLF"},
      {"the control characters 22 and 25 always go in a repeat",
       [](FileInfo&) { PutText(1, 1, "\x16-\x19\x19-\x16\x16\x16", 0x07); },
       "^L ^V^A #07 ^Y #16 #01 - ^Y #19 #02 - ^Y #16 #03 ^V^A #07 CRLF"},
      {"so do tab, line feed, form feed and carriage return",
       [](FileInfo&) { PutText(1, 1, "\t\n\f\r", 0x07); },
       "^L ^V^A #07 ^Y #09 #01 ^Y #0A #01 ^Y #0C #01 ^Y #0D #01 ^V^A #07 CRLF"},
      {"and escape, so that ESC[ in the art never makes the file look like ANSI",
       [](FileInfo&) { PutText(1, 1, "\x1b[", 0x07); }, "^L ^V^A #07 ^Y #1B #01 [ ^V^A #07 CRLF"},
      {"blink follows the attribute without its blink bit",
       [](FileInfo&) { Put(1, 1, 'X', 0x9E); }, "^L ^V^A #1E ^V^B X ^V^A #07 ^V^A #07 CRLF"},
      {"a blank on background 0 counts as 07",
       [](FileInfo&) {
         Put(1, 1, 'A', 0x07);
         // Attribute 0C has background 0, like the current 07, so the blank is written as a plain
         // SP.
         Put(2, 1, ' ', 0x0C);
         Put(3, 1, 'B', 0x07);
       },
       "^L ^V^A #07 A SP B ^V^A #07 CRLF"},
      {"a blank on the current background needs no attribute change",
       [](FileInfo&) {
         Put(1, 1, 'X', 0x1E);
         // Attribute 97 has background 1, like 1E, so its foreground and blink bits do not force a
         // ^V^A.
         Put(2, 1, ' ', 0x97);
         Put(3, 1, 'Y', 0x1E);
       },
       "^L ^V^A #1E X SP Y ^V^A #07 ^V^A #07 CRLF"},
      {"coloured blanks at the end of a full line are written and need no line end",
       [](FileInfo&) {
         Put(1, 1, 'A', 0x07);
         // 79 blanks make the run count #4F. The line then fills all 80 columns, so B follows
         // without a CRLF.
         for (int x = 2; x <= 80; ++x) Put(x, 1, ' ', 0x17);
         Put(1, 2, 'B', 0x07);
       },
       "^L ^V^A #07 A ^V^A #17 ^Y SP #4F ^V^A #07 B ^V^A #07 CRLF"},
      {"a full line ending in a character gets no line end",
       [](FileInfo&) {
         PutText(1, 1, std::string(80, '#'), 0x07);
         Put(1, 2, 'Z', 0x07);
       },
       "^L ^V^A #07 ^Y # #50 Z ^V^A #07 CRLF"},
      {"empty lines inside the picture are line ends",
       [](FileInfo&) {
         Put(1, 1, 'A', 0x07);
         Put(1, 3, 'B', 0x07);
       },
       "^L ^V^A #07 A CRLF CRLF B ^V^A #07 CRLF"},
      {"cursor home instead of clear screen",
       [](FileInfo& info) {
         WorkedPage();
         info.ClearScreen = 1;
       },
       "^V^H #01 #01 ^V^A #0F Hi CRLF ^V^H #02 #0B ^V^A #1E X ^V^A #07 CRLF ^Y # #50 ^V^A #07 CRLF"},
      {"cursor home skips blank runs inside a line by position",
       [](FileInfo& info) {
         info.ClearScreen = 1;
         Put(1, 1, 'A', 0x07);
         Put(12, 1, 'B', 0x07);
       },
       "^V^H #01 #01 ^V^A #07 A ^V^H #01 #0C B ^V^A #07 CRLF"},
      {"cursor home in another blank colour: trailing blanks end with a line end",
       [](FileInfo& info) {
         info.ClearScreen = 1;
         // ClearPage runs after the colour change, so the unused cells become blanks in 17, the
         // same colour as A and B.
         gPageFill.BlankBack = 1;
         ClearPage(1);
         Put(1, 1, 'A', 0x17);
         Put(1, 2, 'B', 0x17);
       },
       "^V^H #01 #01 ^V^A #17 A CRLF B ^V^A #07 CRLF"},
      {"no clear code", [](FileInfo& info) {
         WorkedPage();
         info.ClearScreen = 2;
       },
       "^V^A #0F Hi CRLF ^Y SP #0A ^V^A #1E X ^V^A #07 CRLF ^Y # #50 ^V^A #07 CRLF"},
      {"a block narrower than 80 columns ends every line with a line end",
       [](FileInfo&) {
         PutText(1, 1, std::string(80, '#'), 0x07);
         PutText(1, 2, std::string(80, '#'), 0x07);
       },
       "^L ^V^A #07 ^Y # #28 CRLF ^Y # #28 CRLF ^V^A #07 CRLF", 1, 1, 40, 0},
      {"a block in cursor-home mode positions from its own corner",
       [](FileInfo& info) {
         info.ClearScreen = 1;
         Put(11, 3, 'A', 0x07);
         // Inside a block starting at column 11, B at column 20 lies 10 columns in, hence ^V^H #01
         // #0A.
         Put(20, 3, 'B', 0x07);
         Put(11, 4, 'C', 0x07);
       },
       "^V^H #01 #01 ^V^A #07 A ^V^H #01 #0A B CRLF C CRLF ^V^A #07 CRLF", 11, 3, 40, 4},
      {"ExtraLines 0 ends with the attribute reset",
       [](FileInfo& info) {
         Put(1, 1, 'Z', 0x07);
         info.ExtraLines = 0;
       },
       "^L ^V^A #07 Z ^V^A #07"},
      {"ExtraLines 3", [](FileInfo& info) {
         Put(1, 1, 'Z', 0x07);
         info.ExtraLines = 3;
       },
       "^L ^V^A #07 Z ^V^A #07 CRLF CRLF CRLF"},
  };
  for (const AvatarWriterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset runs before each case because some setups change the blank colours or fill the page,
    // and these would carry over into later cases.
    Reset();
    FileInfo info = ExampleInfo();
    c.setup(info);
    EXPECT_EQ(Write(info, c.x1, c.y1, c.x2, c.y2), Avt(c.expected));
  }
}

TEST_F(AvatarWriterTest, AnnouncesItselfAndCountsTheChangesAsSaved) {
  WorkedPage();
  gPages.Changes = 5;
  Write(ExampleInfo());
  // The message is checked over its first 31 columns, padding included.
  EXPECT_EQ(StatusText(1, 31), "Saving PIC.AVT in avatarformat ");
  // The status row must use the editor's status foreground in the low nibble and its background in
  // the high nibble.
  EXPECT_EQ(ScreenAttrAt(1, View().StatusRow), gEditor.STATFG | gEditor.STATBG << 4);
  EXPECT_EQ(gPages.Changes, 0);
}

TEST_F(AvatarWriterTest, AnEmptyPageGivesAnEmptyFile) {
  gPages.Changes = 3;
  // A file already on disk shows that an empty page truncates it to nothing rather than leaving it
  // as it was.
  WriteTestFile(PathWith("AVT"), "old contents");
  EXPECT_EQ(Write(ExampleInfo()), "");
  EXPECT_EQ(gPages.Changes, 0);
}

TEST_F(AvatarWriterTest, AFailedWriteLeavesTheOldFileAndTheChanges) {
  WorkedPage();
  WriteTestFile(PathWith("AVT"), "the old picture");
  gPages.Changes = 7;
  {
    ReadOnlyDirectory readOnly(dir_);
    // Some environments can still write to a read-only directory; the test is skipped there
    // because the failure cannot be produced.
    if (readOnly.Writable()) GTEST_SKIP() << "cannot make a directory read-only here";
    FileResult r = WriteAvatarFile(1, 1, 80, 0, ExampleInfo());
    EXPECT_FALSE(r.ok);
    // Only the first two characters of the error text are compared, together with the fixed
    // prefix.
    EXPECT_EQ(StatusText(1, 26), "Could not save PIC.AVT: " + r.error.substr(0, 2));
  }
  EXPECT_EQ(gPages.Changes, 7);
  EXPECT_EQ(ReadTestFile(PathWith("AVT")), "the old picture");
  // The directory holds exactly one entry, the old file, so no temporary or half-written file is
  // left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);  // nothing partial left
}

}  // namespace
