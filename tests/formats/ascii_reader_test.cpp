/*
 * Tests for ReadAsciiFile, which loads a plain-text picture into the current page. Each test
 * writes bytes to PIC.ASC, resets the current file record and starts a fresh machine with any
 * queued keys. It then checks the stored cells and the record's ClearScreen and ExtraLines, along
 * with the status row, bells, the write order and the undo copy. The cases cover line ends, tabs
 * and wrapping, colours, form feeds, growth to the tallest page, a missing file and random input.
 */
#include "formats/ascii_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "editor/files/picture_loading.h"
#include "tests/formats/picture_file_test.h"
#include "editor/core/process12.h"

namespace {

// Fixture that adds a Load helper on top of the shared picture-file setup.
class AsciiReaderTest : public PictureFileTest {
 protected:
  // Loads bytes as PIC.ASC.
  bool Load(std::string_view bytes, std::string_view keys = "") {
    WriteTestFile(PathWith("ASC"), bytes);
    // The record is reset after the file is written, so ClearScreen or ExtraLines left by an
    // earlier load cannot leak into this one.
    gPages.CurrentFile = Record();
    // Queued keys answer prompts such as the truncation notice; without them a test that overflows
    // the page would wait.
    FreshMachine(keys);
    return ReadAsciiFile();
  }
};

TEST_F(AsciiReaderTest, PlacesTheCharacters) {
  struct Case {
    std::string bytes;
    // Both coordinates are 1-based page positions.
    int x, line;  // where the character Y lands
    int tabSize = 3;
  };
  const Case cases[] = {
      {"Y", 1, 1},
      {"ab\r\ncd\r\nY", 1, 3},
      {"abc\rY", 1, 1},
      {"ab\nY", 1, 2},  // a line feed alone starts the next line (Unix line ends)
      {std::string(80, 'a') + "Y", 1, 2},
      {std::string(80, 'a') + "\r\nY", 1, 2},  // a line end right after a full line ends that line
      {std::string(80, 'a') + "\nY", 1, 2},
      {std::string(80, 'a') + "\r\n\r\nY", 1, 3},  // the next one is an empty line
      // Tabs move to the column after the next tab stop and write nothing.
      {"A\tY", 9, 1, 8},
      {"\tY", 9, 1, 8},
      {"abcdefg\tY", 9, 1, 8},
      {"abcdefgh\tY", 17, 1, 8},  // a tab met on a tab stop still moves on
      {"abc\tY", 7, 1, 3},
      {std::string(78, 'a') + "\tY", 1, 2, 8},  // a tab past the last stop wraps
      {"\x1b[1mY", 5, 1},  // escape is a character like any other
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    // TABSIZE is set before Load because the reader takes the tab size from it while placing
    // characters.
    gEditor.TABSIZE = c.tabSize;
    ASSERT_TRUE(Load(c.bytes));
    // Attribute 0x0E is background 0 and foreground 14, the blank colours this fixture starts
    // with.
    EXPECT_EQ(At(c.x, c.line), MakeCell('Y', 0x0E));
  }
  // TABSIZE is still 3 from the last case. A lands in column 1 and the tab jumps to column 4, so
  // only A and B reach the write order.
  ResetWriteOrder();
  ASSERT_TRUE(Load("A\tB"));
  EXPECT_EQ(At(2, 1), MakeCell(' ', 0x0E));  // the tab stored nothing
  EXPECT_EQ(gWriteOrder.WriteOrder.size(), 2u);
}

TEST_F(AsciiReaderTest, PlainTextLoadsInTheBlankColours) {
  gPageFill.DefaultFore = 14;
  gPageFill.DefaultBack = 1;
  // With NUL, bell and 0x1A in the input, H goes to column 1, NUL to 3 and 26 to 5, and column 6
  // stays blank. The attribute is 0x1E, which is background 1 shifted up four bits combined with
  // foreground 14.
  ASSERT_TRUE(Load(std::string("Hi\x00\x07\x1a", 5)));
  EXPECT_EQ(At(1, 1), MakeCell('H', 0x1E));
  EXPECT_EQ(At(3, 1), MakeCell(0, 0x1E));
  EXPECT_EQ(At(5, 1), MakeCell(26, 0x1E));
  EXPECT_EQ(At(6, 1), MakeCell(' ', 0x1E));
  EXPECT_EQ(gPageFill.BlankBack, 1);
}

TEST_F(AsciiReaderTest, FormFeedClearsOnlyNearTheStart) {
  ASSERT_TRUE(Load("\fA"));
  EXPECT_EQ(gPages.CurrentFile.ClearScreen, 0);
  EXPECT_EQ(Ch(1, 1), 'A');
  // Seven bytes come before this form feed, which is still near enough to the start to clear the
  // page and send the cursor home.
  ASSERT_TRUE(Load("xyz\r\nab\fA"));  // clears what came before, and goes home
  EXPECT_EQ(gPages.CurrentFile.ClearScreen, 0);
  EXPECT_EQ(Ch(1, 1), 'A');
  EXPECT_EQ(Ch(1, 2), ' ');
  EXPECT_EQ(At(2, 1), MakeCell(' ', 0x0E));

  // Ten bytes before the form feed count as late, so it is stored as character 12 and the record
  // gets ClearScreen 2.
  const std::string late = std::string(10, 'x') + "\fA";
  ASSERT_TRUE(Load(late));
  EXPECT_EQ(gPages.CurrentFile.ClearScreen, 2);
  EXPECT_EQ(Ch(11, 1), 12);
  EXPECT_EQ(Ch(12, 1), 'A');
  // With Process12 set, even a late form feed clears the page.
  gProcess12.Process12 = true;
  ASSERT_TRUE(Load(late));
  EXPECT_EQ(gPages.CurrentFile.ClearScreen, 0);
  EXPECT_EQ(Ch(1, 1), 'A');
}

TEST_F(AsciiReaderTest, ExtraLinesCountsLineEndsAfterTheText) {
  struct Case {
    const char* bytes;
    int before, after;
  };
  // A blank after the last line end counts as text. When nothing at all is stored, the line ends
  // are added to the earlier ExtraLines, so 3 becomes 4.
  const Case cases[] = {
      {"A\r\n\r\n", 0, 2}, {"A\r\nB", 5, 0}, {"A\r\n ", 5, 0}, {"\f\r\n", 3, 4}, {"\r\n", 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    WriteTestFile(PathWith("ASC"), c.bytes);
    gPages.CurrentFile = Record();
    gPages.CurrentFile.ExtraLines = static_cast<uint8_t>(c.before);
    FreshMachine();
    ASSERT_TRUE(ReadAsciiFile());
    EXPECT_EQ(gPages.CurrentFile.ExtraLines, c.after);
  }
}

TEST_F(AsciiReaderTest, TextPastTheLargestPageIsDroppedWithANotice) {
  std::string bytes;
  // This builds kMaxTallPageLines-1 lines. With "last\r\n" the page is exactly full, and the final
  // line end does not need an extra line.
  for (int i = 1; i < kMaxTallPageLines; ++i) bytes += "line\r\n";
  ASSERT_TRUE(Load(bytes + "last\r\n"));  // the tallest page: it grows to hold them
  EXPECT_EQ(Current().Lines, kMaxTallPageLines);
  EXPECT_EQ(machine_->bells, 0);
  ASSERT_TRUE(Load(bytes + "last\r\nmore", "k"));  // one line more does not fit
  EXPECT_EQ(StatusText(1, 57), "File to big to fit screen, had to truncate. Press any key");
  EXPECT_EQ(machine_->bells, 1);
  // The bell rings once and the queued "k" is used up by the notice.
  EXPECT_FALSE(KeyWaiting());
}

TEST_F(AsciiReaderTest, LeavesAFreshPageBehind) {
  gPages.Changes = 9;
  gEditor.INSERT = true;
  SetCursorPos(30, 10);
  ResetWriteOrder();
  ASSERT_TRUE(Load("Hi"));
  EXPECT_EQ(gPages.Changes, 0);
  // INSERT survives the load, while Changes is reset to 0.
  EXPECT_TRUE(gEditor.INSERT);
  EXPECT_EQ(CursorX(), 1);
  EXPECT_EQ(CursorY(), View().FirstRow);
  // PageRec(0) holds the undo copy, which must equal the loaded buffer.
  EXPECT_EQ(PageRec(0).Buffer, Current().Buffer);
  EXPECT_EQ(GetCell(2, View().FirstRow), MakeCell('i', 0x0E));
  const FileInfo& f = gPages.CurrentFile;
  EXPECT_EQ(f.LastExt, "ASC");
  EXPECT_EQ(f.AnsiExt, gEditor.ANSIEXT);
  EXPECT_EQ(f.AvatarExt, gEditor.AVATAREXT);
  EXPECT_EQ(f.ClearScreen, 2);
  EXPECT_EQ(StatusText(1, 31), "Loading PIC.ASC in asciiformat ");
  EXPECT_EQ(gWriteOrder.WriteOrder, (std::vector<SequencePos>{{1, 1}, {2, 1}}));
  EXPECT_FALSE(gWriteOrder.AnimatedFile);
}

TEST_F(AsciiReaderTest, AFileThatCannotBeOpenedChangesNothing) {
  PutText(1, 1, "keep", 0x07);
  gPages.Changes = 4;
  gPages.CurrentFile = Record("MISSING");
  // A missing file makes the read return false before any cell or Changes is touched.
  EXPECT_FALSE(ReadAsciiFile());
  EXPECT_EQ(Ch(1, 1), 'k');
  EXPECT_EQ(gPages.Changes, 4);
}

TEST_F(AsciiReaderTest, RandomBytesLoadWithoutHarm) {
  std::mt19937 rng(1402);
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    std::string bytes(20000, '\0');
    // In odd rounds about half the bytes are tab, CR, LF or form feed, which stresses the line-end
    // and tab handling.
    for (char& b : bytes) b = (round % 2 && rng() % 2) ? "\t\r\n\f"[rng() % 4] : static_cast<char>(rng());
    // The tab size is drawn from 1 to 79.
    gEditor.TABSIZE = 1 + static_cast<int>(rng() % 79);
    ASSERT_TRUE(Load(bytes, "k"));
    EXPECT_EQ(PageRec(0).Buffer, Current().Buffer);
    // The write order stays within 8000 entries however large the input is.
    EXPECT_LE(gWriteOrder.WriteOrder.size(), 8000u);
    ResetWriteOrder();
  }
}

}  // namespace
