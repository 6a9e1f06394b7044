#include "formats/ansi_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "editor/files/picture_loading.h"
#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "tests/formats/picture_file_test.h"
#include "editor/core/process12.h"

namespace {

const std::string kReaderMarker(reinterpret_cast<const char*>(MusicMarker), sizeof MusicMarker);

class AnsiReaderTest : public PictureFileTest {
 protected:
  // Loads bytes as PIC.ANS.
  bool Load(std::string_view bytes, std::string_view keys = "") {
    WriteTestFile(PathOf(), bytes);
    gPages.CurrentFile = Info();
    FreshMachine(keys);
    return ReadAnsiFile();
  }
};

TEST(AnsiParam, ReadsTheNthParameterWithItsDefault) {
  struct Case {
    int n;
    const char* sequence;
    uint8_t def;
    uint8_t expected;
  };
  const Case cases[] = {
      {1, "0;1;33;44;m", 255, 0}, {3, "0;1;33;44;m", 255, 33}, {4, "0;1;33;44;m", 255, 44},
      {5, "0;1;33;44;m", 255, 255},  // past the last parameter
      {1, ";m", 255, 255},           // ESC[m
      {1, ";5;m", 255, 255},         // ESC[;5m: the empty first parameter
      {2, ";5;m", 255, 5},           {1, "10;20;H", 1, 10},  {2, "10;H", 1, 1},
      {1, "256;m", 0, 0},            // kept in 8 bits
      {1, "12,6;m", 0, 13},          // a comma is a decimal point, the value rounded
      {1, "abc;m", 9, 0},            // not a number
      {1, "007;C", 1, 7},            {3, "1;;3;m", 0, 3},    {2, "1;;3;m", 7, 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AnsiParam(c.n, c.sequence, c.def), c.expected) << c.n << " of " << c.sequence;
}

TEST_F(AnsiReaderTest, PlainTextLoadsInTheBlankColours) {
  gPageFill.DefaultFore = 14;
  gPageFill.DefaultBack = 1;
  ASSERT_TRUE(Load("Hello"));
  EXPECT_EQ(At(1, 1), MakeCell('H', 0x1E));
  EXPECT_EQ(At(6, 1), MakeCell(' ', 0x1E));
  EXPECT_EQ(gPageFill.BlankBack, 1);
  EXPECT_EQ(gPages.CurrentFile.ClearScreen, 2);
}

TEST_F(AnsiReaderTest, ColourSequences) {
  struct Case {
    const char* bytes;
    uint8_t attrA, attrB;  // of the characters A and B
  };
  const Case cases[] = {
      {"~[1;31mA~[mB", 0x0C, 0x0C},              // ESC[m changes nothing
      {"~[1;31mA~[;5mB", 0x0C, 0x0C},            // nor does an empty first parameter
      {"~[0;1;33;44mA~[5;37mB", 0x1E, 0x9F},     // bold kept, blink added, foreground 7
      {"~[32;41mA~[0mB", 0x4A, 0x07},             // default colours are bold yellow: bold stays
      {"~[0;46;35mA~[40;99;1mB", 0x35, 0x0D},    // unknown values are ignored
      {"~[0;5;1mA~[0;44;5mB", 0x8F, 0x97},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::string bytes = Esc(c.bytes);
    std::string text = bytes;
    ASSERT_TRUE(Load(bytes));
    size_t a = 0, b = 0;
    for (int x = 1; x <= 80; ++x) {
      if (Ch(x, 1) == 'A') a = static_cast<size_t>(x);
      if (Ch(x, 1) == 'B') b = static_cast<size_t>(x);
    }
    ASSERT_EQ(a, 1u);
    ASSERT_EQ(b, 2u);
    EXPECT_EQ(AttrAt(1, 1), c.attrA);
    EXPECT_EQ(AttrAt(2, 1), c.attrB);
  }
}

TEST_F(AnsiReaderTest, CursorMovesAndWrapping) {
  struct Case {
    const char* bytes;
    int x, line;  // where the character Y lands
  };
  const std::string eighty(80, 'a');
  const Case cases[] = {
      {"~[78C~[3CY", 80, 1},        // ESC[3C at column 79 stops at 80
      {"~[5D~[3BY", 1, 4},
      {"\n\n\n~[9AY", 1, 1},
      {"~[100BY", 1, 101},           // the page grows below its 48 lines
      {"~[254BY", 1, 255},
      {"~[9990;1H~[255BY", 1, 9999},  // down stops at the last line a page can have
      {"AB~[sCD\r\n~[uY", 3, 1},     // save and restore
      {"~[uY", 1, 1},                // restore before any save: the start
      {"\tY", 4, 1},                 // TABSIZE 3: columns 1..3, on at 4
      {"abc\tY", 7, 1},
      {"~[10;20fX~[1mY", 21, 10},    // "f" places the cursor as "H" does
      {"~cY", 2, 1},                 // a lone escape is a character, the byte after it lost
      {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx~[0;5HY", 5, 1},  // line 0 means line 1
      {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx~[3;0HY", 1, 3},
      {"~[2;80HXY", 1, 3},           // past column 80 the cursor wraps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    ASSERT_TRUE(Load(Esc(c.bytes)));
    EXPECT_EQ(Ch(c.x, c.line), 'Y');
  }
  // A line of exactly 80 characters followed by CR LF advances two lines.
  ASSERT_TRUE(Load(eighty + "\r\nY"));
  EXPECT_EQ(Ch(1, 3), 'Y');
  EXPECT_EQ(Ch(1, 2), ' ');
}

TEST_F(AnsiReaderTest, TabsFillWithBlanksInTheCurrentColours) {
  ASSERT_TRUE(Load(Esc("~[0;44m\tA")));
  for (int x = 1; x <= 3; ++x) EXPECT_EQ(At(x, 1), MakeCell(' ', 0x17));
  EXPECT_EQ(At(4, 1), MakeCell('A', 0x17));
  gEditor.TABSIZE = 8;
  ASSERT_TRUE(Load(Esc(std::string(78, 'x') + "\tA")));  // a tab near the edge stops at column 80
  EXPECT_EQ(Ch(1, 2), 'A');
}

TEST_F(AnsiReaderTest, ClearScreenNearTheStartSetsTheBlankColours) {
  ASSERT_TRUE(Load(Esc("X~[0;1;44m~[2JA")));
  EXPECT_EQ(gPages.CurrentFile.ClearScreen, 0);
  EXPECT_EQ(gPageFill.BlankBack, 1);
  EXPECT_EQ(gPageFill.BlankFore, 0x0F);
  EXPECT_EQ(At(1, 1), MakeCell(' ', 0x1F));  // the X went with the clear
  EXPECT_EQ(At(2, 1), MakeCell('A', 0x1F));  // the cursor did not move
  EXPECT_EQ(At(1, 30), MakeCell(' ', 0x1F));

  const std::string late = std::string(50, 'x') + Esc("~[44m~[2JA");
  ASSERT_TRUE(Load(late));
  EXPECT_EQ(gPages.CurrentFile.ClearScreen, 2);
  EXPECT_EQ(Ch(1, 1), 'x');
  gProcess12.Process12 = true;
  ASSERT_TRUE(Load(late));
  EXPECT_EQ(gPages.CurrentFile.ClearScreen, 0);
  EXPECT_EQ(Ch(1, 1), ' ');
  EXPECT_EQ(Ch(51, 1), 'A');
  ASSERT_TRUE(Load(Esc("~[1J~[JA")));  // only ESC[2J clears
  EXPECT_EQ(gPages.CurrentFile.ClearScreen, 2);
}

TEST_F(AnsiReaderTest, CursorHomeAndAnimation) {
  struct Case {
    std::string bytes;
    uint8_t clearScreen;
    bool animated;
    bool shown;  // "[ANIMATED]" on the status row
  };
  const std::string pad(20, 'p');
  const Case cases[] = {
      {Esc("~[HA"), 1, false, false},
      {Esc("~[0m~[1;1HA"), 1, false, false},
      {pad + Esc("~[1;1HA"), 2, false, true},  // late: shown, but not animated
      {Esc("~[5;10HA"), 2, true, true},
      {pad + Esc("~[1;1H~[5;10H~[1;1H"), 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    ResetWriteOrder();
    ASSERT_TRUE(Load(c.bytes));
    EXPECT_EQ(gPages.CurrentFile.ClearScreen, c.clearScreen);
    EXPECT_EQ(gWriteOrder.AnimatedFile, c.animated);
  }
  ResetWriteOrder();
  ASSERT_TRUE(Load(pad + Esc("~[1;1HA")));
  EXPECT_EQ(StatusText(50, 10), "[ANIMATED]");
  EXPECT_EQ(Ch(1, 1), 'A');
}

TEST_F(AnsiReaderTest, APositionPastThePageStopsReadingAndWarns) {
  ASSERT_TRUE(Load(Esc("A~[60;1HB")));  // the page grows to line 60
  EXPECT_EQ(Ch(1, 60), 'B');
  EXPECT_EQ(Current().Lines, 60);
  EXPECT_EQ(machine_->bells, 0);
  // With no memory for a longer page, a position below it ends the load.
  gMachine.heapSize = gMachine.heapUsed;
  ASSERT_TRUE(Load(Esc("A~[61;1HB"), "k"));
  EXPECT_EQ(Current().Lines, 60);
  EXPECT_EQ(Ch(1, 1), 'A');
  EXPECT_EQ(Ch(2, 1), ' ');
  EXPECT_EQ(StatusText(1, 57), "File to big to fit screen, had to truncate. Press any key");
  EXPECT_EQ(machine_->bells, 1);
  EXPECT_FALSE(KeyWaiting());
}

TEST_F(AnsiReaderTest, LinesPastTheLargestPageAreCut) {
  std::string bytes;
  for (int i = 1; i < kMaxTallPageLines; ++i) bytes += "line\r\n";
  ASSERT_TRUE(Load(bytes + "last\r\n"));  // the tallest page and a line end: all there
  EXPECT_EQ(Current().Lines, kMaxTallPageLines);
  EXPECT_EQ(machine_->bells, 0);
  ASSERT_TRUE(Load(bytes + "last\r\nmore\r\nmore", "k"));
  EXPECT_EQ(Ch(1, kMaxTallPageLines), 'l');
  EXPECT_EQ(machine_->bells, 1);
}

TEST_F(AnsiReaderTest, EraseToEndOfLine) {
  ASSERT_TRUE(Load(Esc("ABCD~[3D~[0;44m~[KZ")));
  EXPECT_EQ(At(1, 1), MakeCell('A', 0x0E));
  EXPECT_EQ(At(2, 1), MakeCell('Z', 0x17));  // the cursor stayed
  for (int x = 3; x <= 80; ++x) EXPECT_EQ(At(x, 1), MakeCell(' ', 0x17)) << x;
}

TEST_F(AnsiReaderTest, ExtraLinesCountsLineEndsAfterThePicture) {
  ASSERT_TRUE(Load("A\r\n\r\n"));
  EXPECT_EQ(gPages.CurrentFile.ExtraLines, 2);
  ASSERT_TRUE(Load("A\r\nB"));
  EXPECT_EQ(gPages.CurrentFile.ExtraLines, 0);
  ASSERT_TRUE(Load("A  \r\n  "));  // blanks in the blank colours do not end the count
  EXPECT_EQ(gPages.CurrentFile.ExtraLines, 1);
  // A line of coloured blanks is part of the picture, as the writer sees it.
  ASSERT_TRUE(Load(Esc("A\r\n~[44m~[K~[0m\r\n")));
  EXPECT_EQ(gPages.CurrentFile.ExtraLines, 1);

  // A file without anything visible adds to what the record held.
  WriteTestFile(PathOf(), "  \r\n");
  gPages.CurrentFile = Info();
  gPages.CurrentFile.ExtraLines = 3;
  FreshMachine("");
  ASSERT_TRUE(ReadAnsiFile());
  EXPECT_EQ(gPages.CurrentFile.ExtraLines, 4);
}

TEST_F(AnsiReaderTest, ControlBytesAreCharacters) {
  ASSERT_TRUE(Load(std::string("A\0\a\b\f\x1a", 6)));
  const uint8_t expected[] = {'A', 0, 7, 8, 12, 26};
  for (int x = 1; x <= 6; ++x) EXPECT_EQ(Ch(x, 1), expected[x - 1]);
  ASSERT_TRUE(Load(Esc("AB~[12;")));  // a sequence cut off by the end of the file
  EXPECT_EQ(Ch(3, 1), ' ');
  ASSERT_TRUE(Load(Esc("A~")));  // so is a last escape... it is a character
  EXPECT_EQ(Ch(2, 1), 27);
  ASSERT_TRUE(Load(Esc("~[" + std::string(300, '1') + "mA")));  // a sequence too long to hold is ignored
  EXPECT_EQ(At(1, 1), MakeCell('A', 0x0E));
  ASSERT_TRUE(Load(Esc("~[5pA~[1;2;3pB")));  // key redefinitions do nothing
  EXPECT_EQ(Ch(1, 1), 'A');
  EXPECT_EQ(Ch(2, 1), 'B');
}

TEST_F(AnsiReaderTest, MusicIsKeptAndMarked) {
  ASSERT_TRUE(Load(Esc("ab~[0;32m~[MF T120 L8 CDE\x0eX~[MF L4 G\x0e"), "k"));
  ASSERT_EQ(gMusic.texts.size(), 2u);
  EXPECT_EQ(gMusic.texts[0], "MF T120 L8 CDE");
  EXPECT_EQ(gMusic.texts[1], "MF L4 G");
  EXPECT_TRUE(gMusic.MusicPresent);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(At(3 + i, 1), MakeCell(MusicMarker[i], 0x82)) << i;  // blinking
  EXPECT_EQ(At(1, 2), MakeCell('X', 0x02));  // on at column 1 of the next line
  EXPECT_EQ(StatusText(1, 63), "AnsiMusic was found in this file. Press F7 to enter MusicEditor");
  EXPECT_EQ(ScreenAttrAt(41, View().StatusRow), 13 | gEditor.STATBG << 4);
  EXPECT_EQ(machine_->tones, (std::vector<int>{440, 0, 440, 0, 440, 0, 660, 0}));
  EXPECT_EQ(gPages.CurrentFile.ExtraLines, 0);

  // Music without its closing byte runs to the end of the file; a new load
  // forgets the old tune.
  ASSERT_TRUE(Load(Esc("~[2MF ABC\r\n")));
  ASSERT_EQ(gMusic.texts.size(), 1u);
  EXPECT_EQ(gMusic.texts[0], "MF ABC\r\n");
  ASSERT_TRUE(Load("no music"));
  EXPECT_TRUE(gMusic.texts.empty());
  EXPECT_FALSE(gMusic.MusicPresent);
}

TEST_F(AnsiReaderTest, RecordsTheOrderOfWriting) {
  ResetWriteOrder();
  std::string bytes = "AB\r\nC" + Esc("~[1;1HD~[K");
  for (int i = 0; i < 60; ++i) bytes += "\r\n";
  ASSERT_TRUE(Load(bytes + "Z", "k"));
  const std::vector<SequencePos>& order = gWriteOrder.WriteOrder;
  ASSERT_EQ(order.size(), 4u + 79u);
  EXPECT_EQ(order[0], (SequencePos{1, 1}));
  EXPECT_EQ(order[1], (SequencePos{2, 1}));
  EXPECT_EQ(order[2], (SequencePos{1, 2}));
  EXPECT_EQ(order[3], (SequencePos{1, 1}));
  EXPECT_EQ(order[4], (SequencePos{2, 1}));
  EXPECT_EQ(order.back(), (SequencePos{80, 1}));  // line 63 is past what is recorded

  ResetWriteOrder();
  std::string big;
  for (int i = 0; i < 110; ++i) big += std::string(79, 'x') + "\r";
  ASSERT_TRUE(Load(big));
  EXPECT_EQ(gWriteOrder.WriteOrder.size(), 8000u);  // the rest is stored, not recorded
  EXPECT_EQ(Ch(79, 1), 'x');
}

TEST_F(AnsiReaderTest, LeavesAFreshPageBehind) {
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
  EXPECT_EQ(gPages.CurrentFile.LastExt, "ANS");
  EXPECT_EQ(StatusText(1, 31), "Loading PIC.ANS in Ansiformat  ");
}

TEST_F(AnsiReaderTest, AFileThatCannotBeOpenedChangesNothing) {
  PutText(1, 1, "keep", 0x07);
  gPages.Changes = 4;
  gPages.CurrentFile = Info("MISSING");
  EXPECT_FALSE(ReadAnsiFile());
  EXPECT_EQ(Ch(1, 1), 'k');
  EXPECT_EQ(gPages.Changes, 4);
  std::filesystem::create_directory(dir_ + "DIR.ANS");
  gPages.CurrentFile = Info("DIR");
  EXPECT_FALSE(ReadAnsiFile());
  EXPECT_EQ(Ch(1, 1), 'k');
}

TEST_F(AnsiReaderTest, RandomBytesLoadWithoutHarm) {
  std::mt19937 rng(4711);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::string bytes(20000, '\0');
    // Half the rounds lean towards escape sequences.
    const char* likely = "\x1b[;0123456789mHJKMsuABCD\r\n\t";
    for (char& b : bytes)
      b = (round % 2 && rng() % 2) ? likely[rng() % 28] : static_cast<char>(rng());
    ASSERT_TRUE(Load(bytes, "k"));
    EXPECT_EQ(PageRec(0).Buffer, Current().Buffer);
    EXPECT_LE(gWriteOrder.WriteOrder.size(), 8000u);
    ResetWriteOrder();
  }
}

}  // namespace
