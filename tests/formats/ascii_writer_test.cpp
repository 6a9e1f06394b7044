/*
 * Tests for WriteAsciiFile, which saves a block of the current page as plain text. Each case
 * resets the page, fills cells, adjusts a FileInfo through a setup function and compares the whole
 * file with the expected bytes. Further tests check the status message and the Changes counter
 * after a save. They also cover an empty page and a failed write that must leave the old file in
 * place.
 */
#include "formats/ascii_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "editor/files/picture_saving.h"
#include "tests/formats/picture_file_test.h"

namespace {

class AsciiWriterTest : public PictureFileTest {
 protected:
  // Reset runs after the base setup, so each test starts from a blank page with attribute 0x07 and
  // FORCEASCIICR off.
  void SetUp() override {
    PictureFileTest::SetUp();
    Reset();
  }
  static void Reset() {
    gPageFill.BlankFore = 7;
    gPageFill.BlankBack = 0;
    gEditor.FORCEASCIICR = false;
    ClearPage(1);
  }
  FileInfo ExampleInfo() const {
    FileInfo info = Record();
    // ClearScreen 0 makes the writer start the file with a form feed.
    info.ClearScreen = 0;
    // ExtraLines 1 adds one line end after the last written line.
    info.ExtraLines = 1;
    return info;
  }
  // Hello on line 1, World at columns 76..80 of line 2, in colours the file
  // does not keep.
  static void HelloWorld() {
    PutText(1, 1, "Hello", 0x1E);
    PutText(76, 2, "World", 0x4F);
  }
  std::string Write(const FileInfo& info, int x1 = 1, int y1 = 1, int x2 = 80, int y2 = 0) {
    FileResult r = WriteAsciiFile(x1, y1, x2, y2, info);
    EXPECT_TRUE(r.ok) << r.error;
    // The file is read back under the name taken from info.Name.
    return ReadTestFile(PathWith("ASC", info.Name));
  }
};

struct AsciiWriterCase {
  const char* name;
  std::function<void(FileInfo&)> setup;
  std::string expected;
  int x1 = 1, y1 = 1, x2 = 80, y2 = 0;
};

TEST_F(AsciiWriterTest, WritesTheCharactersLineByLine) {
  const std::string world = std::string(75, ' ') + "World";
  const AsciiWriterCase cases[] = {
      {"worked example: the last line gets no line end of its own", [](FileInfo&) { HelloWorld(); },
       "\fHello\r\n" + world + "\r\n"},
      {"a line of 80 characters needs no line end",
       [](FileInfo&) {
         HelloWorld();
         Put(1, 3, '!', 0x07);
       },
       "\fHello\r\n" + world + "!\r\n"},
      {"unless FORCEASCIICR is on",
       [](FileInfo&) {
         HelloWorld();
         Put(1, 3, '!', 0x07);
         // With FORCEASCIICR set, even a full 80-character line gets its own line end.
         gEditor.FORCEASCIICR = true;
       },
       "\fHello\r\n" + world + "\r\n!\r\n"},
      {"cursor home writes no form feed",
       [](FileInfo& info) {
         HelloWorld();
         info.ClearScreen = 1;
       },
       "Hello\r\n" + world + "\r\n"},
      {"nor does no clear code",
       [](FileInfo& info) {
         HelloWorld();
         info.ClearScreen = 2;
       },
       "Hello\r\n" + world + "\r\n"},
      {"trailing blanks are dropped, blank lines become empty lines",
       [](FileInfo&) {
         PutText(1, 1, " a  b   ", 0x07);
         for (int x = 1; x <= 80; ++x) Put(x, 2, ' ', 0x47);  // coloured blanks are blanks
         PutText(1, 4, "c", 0x07);
       },
       "\f a  b\r\n\r\n\r\nc\r\n"},
      {"a block 10 columns wide ends every line but the last",
       [](FileInfo&) {
         PutText(1, 1, std::string(80, '#'), 0x07);
         PutText(1, 2, std::string(80, '%'), 0x07);
         PutText(1, 3, std::string(80, '&'), 0x07);
       },
       "\f" + std::string(10, '%') + "\r\n" + std::string(10, '&') + "\r\n", 31, 2, 40, 3},
      {"the characters are written as they are",
       [](FileInfo&) { PutText(1, 1, std::string("\x01\xB0\xDB\x1A\x00z", 6), 0x07); },
       std::string("\f\x01\xB0\xDB\x1A\x00z\r\n", 9)},
      {"ExtraLines 0", [](FileInfo& info) {
         Put(1, 1, 'Z', 0x07);
         info.ExtraLines = 0;
       },
       "\fZ"},
  };
  for (const AsciiWriterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset runs before each setup because a setup may turn FORCEASCIICR on or place cells.
    Reset();
    FileInfo info = ExampleInfo();
    c.setup(info);
    EXPECT_EQ(Write(info, c.x1, c.y1, c.x2, c.y2), c.expected);
  }
}

TEST_F(AsciiWriterTest, AnnouncesItselfAndCountsTheChangesAsSaved) {
  HelloWorld();
  gPages.Changes = 5;
  Write(ExampleInfo());
  EXPECT_EQ(StatusText(1, 30), "Saving PIC.ASC in asciiformat ");
  // A successful save marks the page as saved by clearing Changes.
  EXPECT_EQ(gPages.Changes, 0);
}

TEST_F(AsciiWriterTest, AnEmptyPageGivesAnEmptyFile) {
  gPages.Changes = 3;
  WriteTestFile(PathWith("ASC"), "old contents");
  // No form feed is written even with ClearScreen 0, and the old contents are replaced.
  EXPECT_EQ(Write(ExampleInfo()), "");
  EXPECT_EQ(gPages.Changes, 0);
}

TEST_F(AsciiWriterTest, AFailedWriteLeavesTheOldFileAndTheChanges) {
  HelloWorld();
  WriteTestFile(PathWith("ASC"), "the old text");
  gPages.Changes = 7;
  {
    ReadOnlyDirectory readOnly(dir_);
    // Some environments cannot make a directory read-only, so the test is skipped there.
    if (readOnly.Writable()) GTEST_SKIP() << "cannot make a directory read-only here";
    FileResult r = WriteAsciiFile(1, 1, 80, 0, ExampleInfo());
    EXPECT_FALSE(r.ok);
    // The status row shows the first two characters of the error after the file name.
    EXPECT_EQ(StatusText(1, 26), "Could not save PIC.ASC: " + r.error.substr(0, 2));
  }
  EXPECT_EQ(gPages.Changes, 7);
  EXPECT_EQ(ReadTestFile(PathWith("ASC")), "the old text");
  // Exactly one entry remains, so the failed save left no other file in the directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

}  // namespace
