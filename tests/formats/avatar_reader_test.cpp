#include "formats/avatar_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "editor/files/picture_loading.h"
#include "tests/formats/picture_file_test.h"
#include "editor/core/process12.h"

namespace {

class AvatarReaderTest : public PictureFileTest {
 protected:
  // Loads bytes as PIC.AVT.
  bool Load(std::string_view bytes, std::string_view keys = "") {
    WriteTestFile(PathWith("AVT"), bytes);
    gPages.CurrentFile = Record();
    FreshMachine(keys);
    return ReadAvatarFile();
  }
};

TEST_F(AvatarReaderTest, StoresCharactersInTheCurrentAttribute) {
  struct Case {
    const char* bytes;  // in the notation of Avt()
    int x, line;        // where the character Y lands
    uint8_t attr;       // in which attribute
  };
  const Case cases[] = {
      {"Y", 1, 1, 0x0E},  // the blank colours, not 07
      {"^V^A #1E Y", 1, 1, 0x1E},
      {"^V^A #9E Y", 1, 1, 0x9E},  // all eight bits
      {"^V^A #1E ^V^B Y", 1, 1, 0x9E},
      {"ab ^V^C Y", 3, 1, 0x0E},  // up from the top line stays there
      {"CRLF CRLF ^V^C Y", 1, 2, 0x0E},
      {"^V^D ^V^D Y", 1, 3, 0x0E},
      {"abc ^V^E ^V^E Y", 2, 1, 0x0E},
      {"^V^E Y", 1, 1, 0x0E},  // left stops at column 1
      {"^V^F ^V^F Y", 3, 1, 0x0E},
      {"^V^H #05 #0A Y", 10, 5, 0x0E},
      {"^V^H #C8 #02 Y", 2, 200, 0x0E},  // a line past the page makes it grow
      {"^V^H #00 #00 Y", 1, 1, 0x0E},   // 0 means 1
      {"^V^H #03 #50 XY", 1, 4, 0x0E},  // past column 80 the cursor wraps
      {"^V^I Y", 1, 1, 0x0E},           // an unknown code is dropped with its byte
      {"^Y A #64 Y", 1, 2, 0x0E},       // a repeat stops at column 80, the cursor wraps
      {"^Y A #00 Y", 1, 1, 0x0E},
      {"\tY", 4, 1, 0x0E},  // TABSIZE 3: blanks in columns 1..3
      {"abcd\tY", 7, 1, 0x0E},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    ASSERT_TRUE(Load(Avt(c.bytes)));
    EXPECT_EQ(At(c.x, c.line), MakeCell('Y', c.attr));
  }
}

TEST_F(AvatarReaderTest, RepeatsAndClearToEndOfLine) {
  ASSERT_TRUE(Load(Avt("^Y A #64")));
  for (int x = 1; x <= 80; ++x) EXPECT_EQ(Ch(x, 1), 'A') << x;
  EXPECT_EQ(Ch(1, 2), ' ');  // the rest of the run is dropped

  // The control characters come back from a repeat as themselves.
  ASSERT_TRUE(Load(Avt("^Y #16 #01 ^Y #19 #02 ^Y #0D #01")));
  const uint8_t expected[] = {22, 25, 25, 13, ' '};
  for (int x = 1; x <= 5; ++x) EXPECT_EQ(Ch(x, 1), expected[x - 1]) << x;

  ASSERT_TRUE(Load(Avt("ABCD ^V^E ^V^E ^V^A #1F ^V^G Z")));
  EXPECT_EQ(At(2, 1), MakeCell('B', 0x0E));
  EXPECT_EQ(At(3, 1), MakeCell('Z', 0x1F));  // the cursor stayed
  for (int x = 4; x <= 80; ++x) EXPECT_EQ(At(x, 1), MakeCell(' ', 0x1F)) << x;
}

TEST_F(AvatarReaderTest, FormFeedClearsOnlyNearTheStart) {
  gPageFill.DefaultFore = 14;
  gPageFill.DefaultBack = 1;
  ASSERT_TRUE(Load(Avt("X ^V^A #1E ^L A")));
  EXPECT_EQ(gPages.CurrentFile.ClearScreen, 0);
  EXPECT_EQ(At(1, 1), MakeCell('A', 0x07));  // attribute 07, cursor home
  EXPECT_EQ(At(2, 1), MakeCell(' ', 0x07));  // the page in 07
  EXPECT_EQ(BlankAttr(), 0x07);

  const std::string late = std::string(10, 'x') + Avt("^L A");
  ASSERT_TRUE(Load(late));
  EXPECT_EQ(gPages.CurrentFile.ClearScreen, 2);
  EXPECT_EQ(Ch(11, 1), 12);  // stored as a character
  EXPECT_EQ(Ch(12, 1), 'A');
  EXPECT_EQ(At(1, 2), MakeCell(' ', 0x1E));
  gProcess12.Process12 = true;
  ASSERT_TRUE(Load(late));
  EXPECT_EQ(gPages.CurrentFile.ClearScreen, 0);
  EXPECT_EQ(At(1, 1), MakeCell('A', 0x07));
}

TEST_F(AvatarReaderTest, CursorHomeAndAnimation) {
  struct Case {
    std::string bytes;
    uint8_t clearScreen;
    bool animated;
    bool shown;  // "[ANIMATED]" on the status row
  };
  const std::string pad(20, 'p');
  const Case cases[] = {
      {Avt("^V^H #01 #01 A"), 1, false, false},
      {Avt("^L ^V^H #01 #01 A"), 1, false, false},
      {pad + Avt("^V^H #01 #01 A"), 2, false, true},  // late: shown, but not animated
      {Avt("^V^H #05 #0A A"), 2, true, true},
      {pad + Avt("^V^H #01 #01 ^V^H #05 #0A"), 2, true, true},
      // Forward along the cursor's own line is a skip over blanks, as a
      // cursor-home picture is saved: neither shown nor animated.
      {Avt("^V^H #01 #01 A ^V^H #01 #0C B CRLF C ^V^H #02 #50 D"), 1, false, false},
      {Avt("AB ^V^H #01 #02 C"), 2, true, true},  // backwards is not
      {Avt("A ^V^H #02 #05 C"), 2, true, true},   // nor is another line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    ResetWriteOrder();
    ASSERT_TRUE(Load(c.bytes));
    EXPECT_EQ(gPages.CurrentFile.ClearScreen, c.clearScreen);
    EXPECT_EQ(gWriteOrder.AnimatedFile, c.animated);
    EXPECT_EQ(StatusText(50, 10) == "[ANIMATED]", c.shown);
  }
}

TEST_F(AvatarReaderTest, ExtraLinesCountsLineEndsAfterThePicture) {
  struct Case {
    const char* bytes;
    int before;  // ExtraLines of the record before loading
    int after;
  };
  const Case cases[] = {
      {"A CRLF CRLF", 0, 2},
      {"A CRLF B", 5, 0},
      {"A CRLF SP", 5, 0},            // blanks count as characters
      {"A CRLF ^Y B #03 CRLF", 5, 1},  // so do repeated ones
      {"A CRLF ^V^A #07 CRLF CRLF", 5, 3},  // codes store nothing
      {"CRLF", 3, 4},  // nothing stored: the line ends add to what was there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    WriteTestFile(PathWith("AVT"), Avt(c.bytes));
    gPages.CurrentFile = Record();
    gPages.CurrentFile.ExtraLines = static_cast<uint8_t>(c.before);
    FreshMachine();
    ASSERT_TRUE(ReadAvatarFile());
    EXPECT_EQ(gPages.CurrentFile.ExtraLines, c.after);
  }
}

TEST_F(AvatarReaderTest, ContentPastTheLargestPageIsDroppedWithANotice) {
  std::string bytes;
  for (int i = 1; i < kMaxTallPageLines; ++i) bytes += "line\r\n";
  ASSERT_TRUE(Load(bytes + "last"));  // the tallest page: it grows to hold them
  EXPECT_EQ(Current().Lines, kMaxTallPageLines);
  EXPECT_EQ(machine_->bells, 0);
  ASSERT_TRUE(Load(bytes + "last\r\nmore\r\nmore", "k"));
  EXPECT_EQ(Ch(1, kMaxTallPageLines), 'l');
  EXPECT_EQ(StatusText(1, 57), "File to big to fit screen, had to truncate. Press any key");
  EXPECT_EQ(machine_->bells, 1);
  EXPECT_FALSE(KeyWaiting());
  // A move down from the last line stays there, and what follows is kept.
  ASSERT_TRUE(Load(bytes + Avt("A ^V^D B")));
  EXPECT_EQ(Ch(1, kMaxTallPageLines), 'A');
  EXPECT_EQ(Ch(2, kMaxTallPageLines), 'B');
}

TEST_F(AvatarReaderTest, RecordsTheOrderOfWriting) {
  ResetWriteOrder();
  // The order covers the 48 lines an animation can play; the cell at line
  // 49 is stored, but not in the order.
  ASSERT_TRUE(Load(Avt("AB CRLF ^Y C #02 ^V^H #01 #04 D ^V^H #30 #01 E ^V^H #31 #01 F")));
  EXPECT_EQ(Ch(1, 49), 'F');
  const std::vector<SequencePos> expected = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {4, 1}, {1, 48}};
  EXPECT_EQ(gWriteOrder.WriteOrder, expected);
}

TEST_F(AvatarReaderTest, LeavesAFreshPageBehind) {
  gPages.Changes = 9;
  gEditor.INSERT = true;
  SetCursorPos(30, 10);
  ASSERT_TRUE(Load("Hi"));
  EXPECT_EQ(gPages.Changes, 0);
  EXPECT_TRUE(gEditor.INSERT);
  EXPECT_EQ(CursorX(), 1);
  EXPECT_EQ(CursorY(), View().FirstRow);
  EXPECT_EQ(PageRec(0).Buffer, Current().Buffer);  // the undo copy
  EXPECT_EQ(GetCell(1, View().FirstRow), MakeCell('H', 0x0E));  // shown
  const FileInfo& f = gPages.CurrentFile;
  EXPECT_EQ(f.LastExt, "AVT");
  EXPECT_EQ(f.AnsiExt, gEditor.ANSIEXT);
  EXPECT_EQ(f.AsciiExt, gEditor.ASCIIEXT);
  EXPECT_EQ(f.ClearScreen, 2);
  EXPECT_EQ(StatusText(1, 32), "Loading PIC.AVT in avatarformat ");
}

TEST_F(AvatarReaderTest, AFileThatCannotBeOpenedChangesNothing) {
  PutText(1, 1, "keep", 0x07);
  gPages.Changes = 4;
  gPages.CurrentFile = Record("MISSING");
  EXPECT_FALSE(ReadAvatarFile());
  EXPECT_EQ(Ch(1, 1), 'k');
  EXPECT_EQ(gPages.Changes, 4);
  std::filesystem::create_directory(dir_ + "DIR.AVT");
  gPages.CurrentFile = Record("DIR");
  EXPECT_FALSE(ReadAvatarFile());
  EXPECT_EQ(Ch(1, 1), 'k');
}

TEST_F(AvatarReaderTest, CutOffCodesAtTheEndOfTheFile) {
  for (const char* bytes : {"A ^V", "A ^V^A", "A ^V^H #05", "A ^Y", "A ^Y B"}) {
    SCOPED_TRACE(bytes);
    ASSERT_TRUE(Load(Avt(bytes)));
    EXPECT_EQ(Ch(1, 1), 'A');
    EXPECT_EQ(Ch(2, 1), ' ');
  }
}

TEST_F(AvatarReaderTest, RandomBytesLoadWithoutHarm) {
  std::mt19937 rng(815);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::string bytes(20000, '\0');
    // Half the rounds lean towards control codes.
    const char likely[] = "\x16\x19\x0c\x01\x02\x03\x04\x05\x06\x07\x08\r\n\t";
    for (char& b : bytes) b = (round % 2 && rng() % 2) ? likely[rng() % 14] : static_cast<char>(rng());
    ASSERT_TRUE(Load(bytes, "k"));
    EXPECT_EQ(PageRec(0).Buffer, Current().Buffer);
    EXPECT_LE(gWriteOrder.WriteOrder.size(), 8000u);
    ResetWriteOrder();
  }
}

}  // namespace
