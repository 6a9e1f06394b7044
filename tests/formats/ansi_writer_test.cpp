/*
 * Checks the ANSI writer byte for byte against expected files, in which "~" stands for the escape
 * byte. The fixture puts the blank colours, FORCEASCIICR, the line limit and the music back to the
 * worked-example settings and clears page 1 before each case. Each table case then shapes the
 * page, the globals and the file record through its setup callback. Write runs WriteAnsiFile and
 * returns what landed on disk. Further tests check the physical line limit, that an escape and its
 * blank stay together, where music goes, the status line, the Changes counter, and that failed
 * writes leave the old file alone.
 */
#include "formats/ansi_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>

#include "common/editor_state.h"
#include "formats/ansi_reader.h"
#include "editor/core/page_store.h"
#include "editor/files/picture_saving.h"
#include "tests/formats/ansi_test_support.h"
#include "tests/formats/picture_file_test.h"

namespace {

// All sizeof MusicMarker bytes of the array as a string, so the marker can be joined into page
// text and expected files.
const std::string kWriterMarker(reinterpret_cast<const char*>(MusicMarker), sizeof MusicMarker);

class AnsiWriterTest : public AnsiFileTest {
 protected:
  void SetUp() override {
    AnsiFileTest::SetUp();
    // Runs after the base set-up, so every test starts from the worked-example settings rather
    // than whatever an earlier test left in the globals.
    Reset();
  }
  // The settings of the worked example, an empty page and no music.
  static void Reset() {
    gPageFill.BlankFore = 7;
    gPageFill.BlankBack = 0;
    gEditor.FORCEASCIICR = false;
    gEditor.MAXANSISTRINGLENGTH = 255;
    // No tune is registered, so a music marker on the page stays plain text unless a case calls
    // ParseMusic.
    ResetMusic();
    ClearPage(1);
  }

  // ClearScreen 0 is the mode whose files start with "~[2J", and ExtraLines 1 gives the single
  // "\r\n" after the closing reset seen in most expected strings.
  FileInfo ExampleInfo() const {
    FileInfo info = Info();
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

  // With y2 0, every expected file here stops at the page's last used line.
  std::string Write(const FileInfo& info, int x1 = 1, int y1 = 1, int x2 = 80, int y2 = 0) {
    FileResult r = WriteAnsiFile(x1, y1, x2, y2, info);
    // EXPECT rather than ASSERT, so a failed write still returns the file's bytes for the
    // comparison that follows.
    EXPECT_TRUE(r.ok) << r.error;
    return ReadTestFile(PathOf(info.Name));
  }
};

// The setup may change the page, the globals and the record; x1 and x2 default to the full 80
// columns.
struct WriterCase {
  const char* name;
  std::function<void(FileInfo&)> setup;
  std::string expected;  // "~" = ESC
  int x1 = 1, x2 = 80;
};

TEST_F(AnsiWriterTest, WorkedExamplesByteForByte) {
  const std::string hashes(80, '#');
  const std::string head = "~[0m~[2J~[1mHi\r\n~[10C~[33;44mX~[0m\r\n";
  const WriterCase cases[] = {
      {"worked example", [](FileInfo&) { WorkedPage(); }, head + hashes + "~[0m\r\n"},
      {"a full line gets no line end",
       [](FileInfo&) {
         WorkedPage();
         Put(1, 4, 'A', 0x0C);
       },
       head + hashes + "~[1;31mA~[0m\r\n"},
      {"a full line with FORCEASCIICR",
       [](FileInfo&) {
         WorkedPage();
         Put(1, 4, 'A', 0x0C);
         gEditor.FORCEASCIICR = true;
       },
       // The line end goes before the last cell, and the cursor back up to
       // it: every terminal wraps after that cell as after any full line.
       head + std::string(79, '#') + "\r\n~[1A~[79C#~[1;31mA~[0m\r\n"},
      {"HOME skips every blank run and erases trailing blanks",
       [](FileInfo& info) {
         WorkedPage();
         // HOME starts with ~[1;1H instead of ~[2J and erases each line's trailing blanks with
         // ~[40m~[K.
         info.ClearScreen = 1;
       },
       "~[0m~[1;1H~[1mHi~[40m~[K\r\n~[10C~[33;44mX~[0m~[40m~[K\r\n" + hashes + "~[0m\r\n"},
      {"NONE writes every blank",
       [](FileInfo& info) {
         WorkedPage();
         info.ClearScreen = 2;
       },
       "~[0m~[1mHi~[40m~[K\r\n          ~[33;44mX~[0m~[40m~[K\r\n" + hashes + "~[0m\r\n"},
      {"five blanks after a clear screen are spaces",
       [](FileInfo&) {
         PutText(1, 1, "A     B", 0x07);
       },
       "~[0m~[2JA     B~[0m\r\n"},
      {"six blanks are skipped",
       [](FileInfo&) {
         // Six blanks are one more than the five written as spaces, so they become ~[6C.
         PutText(1, 1, "A      B", 0x07);
       },
       "~[0m~[2JA~[6CB~[0m\r\n"},
      {"blanks in another background are spaces, also at the end of the line",
       [](FileInfo&) {
         Put(1, 1, 'A', 0x07);
         for (int x = 2; x <= 80; ++x) Put(x, 1, ' ', 0x17);
         Put(5, 1, 'B', 0x17);
       },
       "~[0m~[2JA~[0;44m   B" + std::string(75, ' ') + "~[0m\r\n"},
      {"black blanks in another background than the blank one are erased",
       [](FileInfo&) {
         // With a blue blank background the file opens with ~[0;44m, and the trailing blanks in
         // black are erased in black.
         gPageFill.BlankBack = 1;
         ClearPage(1);
         Put(1, 1, 'A', 0x17);
         for (int x = 2; x <= 80; ++x) Put(x, 1, ' ', 0x07);
       },
       "~[0;44m~[2JA~[0m~[40m~[K~[0m\r\n"},
      {"a block narrower than 80 columns ends every line but the last",
       [](FileInfo&) {
         PutText(1, 1, std::string(80, '#'), 0x07);
         PutText(1, 2, std::string(80, '#'), 0x07);
       },
       "~[0m~[2J" + std::string(40, '#') + "\r\n" + std::string(40, '#') + "~[0m\r\n", 1, 40},
      {"ExtraLines 0 ends with the reset",
       [](FileInfo& info) {
         Put(1, 1, 'Z', 0x07);
         // With no extra lines the file ends at the reset, with no line end.
         info.ExtraLines = 0;
       },
       "~[0m~[2JZ~[0m"},
      {"an escape character gets a throw-away blank",
       [](FileInfo&) {
         PutText(1, 1, "A\x1b+Z", 0x07);
         // Columns 5 to 79 are blank: 75 of them, hence ~[75C before the last escape. Each escape
         // is followed by a space.
         Put(80, 1, 27, 0x07);
       },
       "~[0m~[2JA~ +Z~[75C~ ~[0m\r\n"},
      {"blank colours other than 07 start the file",
       [](FileInfo&) {
         // Blank colours 0E on 1 give the opening ~[0;1;33;44m.
         gPageFill.BlankFore = 0x0E;
         gPageFill.BlankBack = 1;
         ClearPage(1);
         Put(1, 1, 'Z', 0x1E);
       },
       "~[0;1;33;44m~[2JZ~[0m\r\n"},
  };
  for (const WriterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset runs again for every case, so a case that changes the globals or the page does not
    // leak into the next one.
    Reset();
    FileInfo info = ExampleInfo();
    c.setup(info);
    EXPECT_EQ(Write(info, c.x1, 1, c.x2, 0), Esc(c.expected));
  }
}

// A broken line goes on with "\r\n~[1A~[nC", which returns to the same screen line and column. For
// 80 X: 68 X, the break, ~[68C, then the remaining 12.
TEST_F(AnsiWriterTest, LongLinesBreakAndReturnToTheSameScreenLine) {
  gEditor.MAXANSISTRINGLENGTH = 100;  // lines are broken once longer than 75
  // With the limit of 40 set in that case, the 79 blue blanks in columns 2 to 80 come in chunks of
  // 8 and 8, then nine chunks of 7 starting at columns 17, 24 and so on up to 73: 8+8+63 = 79.
  std::string colouredBlanksBroken =
      "~[0m~[2JA~[0;44m\r\n~[1A~[1C" + std::string(8, ' ') + "\r\n~[1A~[9C" + std::string(8, ' ');
  for (int column = 17; column <= 73; column += 7)
    colouredBlanksBroken += "\r\n~[1A~[" + std::to_string(column) + "C" + std::string(7, ' ');
  colouredBlanksBroken += "~[0m";
  const WriterCase cases[] = {
      {"a character", [](FileInfo&) { PutText(1, 1, std::string(80, 'X'), 0x07); },
       "~[0m~[2J" + std::string(68, 'X') + "\r\n~[1A~[68C" + std::string(12, 'X') + "~[0m"},
      {"a cursor-forward item that would start the new line is dropped",
       [](FileInfo&) {
         PutText(1, 1, std::string(68, 'X'), 0x07);
         // The seven blanks between column 68 and Y would have started the new line, so the break
         // goes straight to ~[75C.
         Put(76, 1, 'Y', 0x07);
       },
       "~[0m~[2J" + std::string(68, 'X') + "\r\n~[1A~[75CY~[0m"},
      {"a blank run breaks blank by blank",
       [](FileInfo& info) {
         info.ClearScreen = 2;
         PutText(1, 1, std::string(70, 'X'), 0x07);
         Put(79, 1, 'Y', 0x07);
       },
       "~[0m" + std::string(70, 'X') + "  \r\n~[1A~[72C      Y~[40m~[K~[0m"},
      {"a block counts columns from its own left edge",
       [](FileInfo&) { PutText(11, 1, std::string(70, 'X'), 0x07); },
       "~[0m~[2J" + std::string(68, 'X') + "\r\n~[1A~[68CXX~[0m", 11, 80},
      {"an erase broken off starts at the first trailing blank",
       [](FileInfo&) {
         gEditor.MAXANSISTRINGLENGTH = 40;
         gPageFill.BlankBack = 1;
         ClearPage(1);
         Put(1, 1, 'A', 0x07);
         for (int x = 2; x <= 80; ++x) Put(x, 1, ' ', 0x07);
       },
       "~[0;44m~[2J~[0mA\r\n~[1A~[1C~[40m~[K~[0m"},
      {"trailing blanks in a colour break blank by blank", [](FileInfo&) {
         gEditor.MAXANSISTRINGLENGTH = 40;
         Put(1, 1, 'A', 0x07);
         for (int x = 2; x <= 80; ++x) Put(x, 1, ' ', 0x17);
       },
       colouredBlanksBroken},
  };
  for (const WriterCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    gEditor.MAXANSISTRINGLENGTH = 100;
    FileInfo info = ExampleInfo();
    // Zero extra lines, so every expected string here ends at the final reset.
    info.ExtraLines = 0;
    c.setup(info);
    EXPECT_EQ(Write(info, c.x1, 1, c.x2, 0), Esc(c.expected));
  }
}

TEST_F(AnsiWriterTest, NoPhysicalLinePassesTheLimit) {
  for (int limit : {255, 100, 60}) {
    SCOPED_TRACE(limit);
    gEditor.MAXANSISTRINGLENGTH = limit;
    ClearPage(1);
    for (int y = 1; y <= 20; ++y)
      for (int x = 1; x <= 80; ++x) Put(x, y, static_cast<uint8_t>(x % 3 ? 'a' + y : ' '), static_cast<uint8_t>(x * 7 + y));
    std::string file = Write(ExampleInfo());
    size_t start = 0;
    while (start < file.size()) {
      size_t end = file.find("\r\n", start);
      if (end == std::string::npos) end = file.size();
      EXPECT_LE(end - start, static_cast<size_t>(limit)) << file.substr(start, end - start);
      // Skips the CR LF. When no line end is left, end is the file size, and start passes it,
      // which ends the loop.
      start = end + 2;
    }
  }
}

// An escape character and its throw-away blank stay on one physical line
// whatever the line limit, and every file reads back cell for cell.
TEST_F(AnsiWriterTest, AnEscapeAndItsBlankAreNeverParted) {
  for (int limit : {255, 100, 61, 60, 59}) {
    SCOPED_TRACE(limit);
    gEditor.MAXANSISTRINGLENGTH = limit;
    ClearPage(1);
    // Every third line is only 40 columns wide, and an escape lands wherever (x+y)%4 is 0.
    for (int y = 1; y <= 12; ++y)
      for (int x = 1; x <= (y % 3 ? 80 : 40); ++x)
        Put(x, y, static_cast<uint8_t>((x + y) % 4 == 0 ? 27 : 'a' + y), static_cast<uint8_t>(x * 5 + y));
    const std::vector<Cell> page = Current().Buffer;
    const std::string file = Write(ExampleInfo());
    // Every escape must be followed by '[' or by its throw-away space, so no break fell between an
    // escape and its blank.
    for (size_t i = file.find('\x1b'); i != std::string::npos; i = file.find('\x1b', i + 1))
      ASSERT_TRUE(i + 1 < file.size() && (file[i + 1] == '[' || file[i + 1] == ' ')) << "at byte " << i;
    // Blanks are skipped in the comparison because the writer may skip or erase them; every other
    // cell must read back exactly.
    PictureTarget t;
    StartTarget(t, 48, 7, 0);
    ByteSource in = MemorySource(file.data(), file.size());
    ReadAnsi(in, t, ReadOptions{});
    for (int y = 1; y <= 12; ++y)
      for (int x = 1; x <= 80; ++x) {
        const size_t at = static_cast<size_t>(y - 1) * kScreenCols + static_cast<size_t>(x - 1);
        if (CellChar(page[at]) == ' ') continue;
        ASSERT_EQ(t.cells[at], page[at]) << x << "," << y;
      }
  }
}

TEST_F(AnsiWriterTest, MusicTakesThePlaceOfItsMarker) {
  const WriterCase cases[] = {
      {"marker inside a line: the rest of that line gives way to the music",
       [](FileInfo&) {
         // ParseMusic registers the tune; the marker in the page text marks where it is written.
         ParseMusic("MF T120 CDE");
         PutText(1, 1, "abcd" + kWriterMarker + "zzz", 0x07);
         PutText(1, 2, "next", 0x07);
       },
       "~[0m~[2Jabcd\r\n~[MF T120 CDE\x0enext~[0m\r\n"},
      {"marker at the start of a line: no empty line in front of the music",
       [](FileInfo&) {
         ParseMusic("MF T120 CDE");
         PutText(1, 1, "top", 0x07);
         PutText(1, 2, kWriterMarker, 0x87);
         PutText(1, 3, "end", 0x07);
       },
       "~[0m~[2Jtop\r\n~[MF T120 CDE\x0e" "end~[0m\r\n"},
      {"without music the marker is plain text",
       [](FileInfo&) { PutText(1, 1, "abcd" + kWriterMarker + "zzz", 0x07); },
       "~[0m~[2Jabcd" + kWriterMarker + "zzz~[0m\r\n"},
      {"music without a marker goes at the end,",
       [](FileInfo&) {
         ParseMusic("MF T120 CDE");
         // Two tunes and no marker: both go on the line below the picture, one after the other.
         ParseMusic("MF L8 GAB");
         PutText(1, 1, "pic", 0x07);
       },
       // on the line below, where the reader puts its marker: the next save
       // finds the marker there and gives the same bytes.
       "~[0m~[2Jpic\r\n~[MF T120 CDE\x0e~[MF L8 GAB\x0e~[0m\r\n"},
      {"a page with nothing but its tune is the tune",
       [](FileInfo&) { ParseMusic("MF T120 CDE"); },
       "~[MF T120 CDE\x0e"},
  };
  for (const WriterCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    FileInfo info = ExampleInfo();
    c.setup(info);
    EXPECT_EQ(Write(info), Esc(c.expected));
  }
}

// A successful save shows the status message in the status colours and resets Changes to 0.
TEST_F(AnsiWriterTest, AnnouncesItselfAndCountsTheChangesAsSaved) {
  WorkedPage();
  gPages.Changes = 5;
  Write(ExampleInfo());
  EXPECT_EQ(ScreenText(1, View().StatusRow, 29), "Saving PIC.ANS in ansiformat ");
  EXPECT_EQ(ScreenAttrAt(1, View().StatusRow), gEditor.STATFG | gEditor.STATBG << 4);
  EXPECT_EQ(gPages.Changes, 0);
}

TEST_F(AnsiWriterTest, AnEmptyPageGivesAnEmptyFile) {
  gPages.Changes = 3;
  WriteTestFile(PathOf(), "old contents");
  // The empty result overwrites the old contents rather than leaving them.
  EXPECT_EQ(Write(ExampleInfo()), "");
  EXPECT_EQ(gPages.Changes, 0);
}

TEST_F(AnsiWriterTest, ALongNameDoesNotScrollTheScreen) {
  Put(1, 1, 'x', 0x07);
  // PutCell writes the screen, not the page; the check below shows that the status message did not
  // scroll it.
  PutCell(1, 1, MakeCell('T', 0x07));
  FileInfo info = ExampleInfo();
  info.Name = std::string(64, 'N');
  Write(info);
  EXPECT_EQ(GetCell(1, 1), MakeCell('T', 0x07));
  EXPECT_EQ(ScreenText(1, View().StatusRow, 8), "Saving N");
}

TEST_F(AnsiWriterTest, AFailedWriteLeavesTheOldFileAndTheChanges) {
  WorkedPage();
  WriteTestFile(PathOf(), "the old picture");
  gPages.Changes = 7;
  {
    ReadOnlyDirectory readOnly(dir_);
    // Where the directory stays writable anyway, the failure cannot be produced, so the test is
    // skipped.
    if (readOnly.Writable()) GTEST_SKIP() << "cannot make a directory read-only here";
    FileResult r = WriteAnsiFile(1, 1, 80, 0, ExampleInfo());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    // "Could not save PIC.ANS: " is 24 characters, so 26 columns take in the first two characters
    // of the error.
    EXPECT_EQ(ScreenText(1, View().StatusRow, 26), "Could not save PIC.ANS: " + r.error.substr(0, 2));
  }
  EXPECT_EQ(gPages.Changes, 7);
  EXPECT_EQ(ReadTestFile(PathOf()), "the old picture");
  // Only the old file is left in the directory, so no partial temporary file remains.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);  // nothing partial left
}

TEST_F(AnsiWriterTest, AWriteThatFailsHalfwayLeavesNothingBehind) {
  // A file size limit makes the disk "full" after 100 bytes, root or not.
  for (int y = 1; y <= 40; ++y) PutText(1, y, std::string(79, 'a' + y % 26), static_cast<uint8_t>(y));
  WriteTestFile(PathOf(), "the old picture");
  gPages.Changes = 2;
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  // With SIGXFSZ ignored, passing the size limit gives a write error instead of ending the
  // process.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit drops to 100; the hard limit stays, so the old limit can be restored.
  struct rlimit small = {100, old.rlim_max};
  setrlimit(RLIMIT_FSIZE, &small);
  FileResult r = WriteAnsiFile(1, 1, 80, 0, ExampleInfo());
  // Restored right after the write, before any other file is written.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(gPages.Changes, 2);
  EXPECT_EQ(ReadTestFile(PathOf()), "the old picture");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(AnsiWriterTest, AMissingDirectoryIsReported) {
  Put(1, 1, 'x', 0x07);
  FileInfo info = ExampleInfo();
  // The record points into a subdirectory that was never created.
  info.Dir = dir_ + "missing/";
  gPages.Changes = 1;
  FileResult r = WriteAnsiFile(1, 1, 80, 0, info);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(gPages.Changes, 1);
}

}  // namespace
