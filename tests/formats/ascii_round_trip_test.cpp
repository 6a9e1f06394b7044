// Pages written as ASCII load back to the same characters.
#include <gtest/gtest.h>

#include <random>

#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "formats/ascii_reader.h"
#include "formats/ascii_writer.h"
#include "editor/files/picture_loading.h"
#include "editor/files/picture_saving.h"
#include "tests/formats/picture_file_test.h"

namespace {

// Shares the picture-file fixture unchanged.
class AsciiRoundTripTest : public PictureFileTest {};

// Tab, line feed, form feed and carriage return cannot stand for themselves
// in a text file.
bool AsciiRepresentable(uint8_t ch) { return ch != 9 && ch != 10 && ch != 12 && ch != 13; }

TEST_F(AsciiRoundTripTest, RandomPagesComeBackCharacterForCharacter) {
  std::mt19937 rng(6502);
  // pick(n) returns a value from 0 to n-1.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  for (int round = 0; round < 60; ++round) {
    // Rounds cycle through ClearScreen 0, 1 and 2.
    const uint8_t clearScreen = static_cast<uint8_t>(round % 3);
    gEditor.FORCEASCIICR = false;
    gPageFill.BlankFore = 7;
    // A random blank background checks that colours play no part in the text file.
    gPageFill.BlankBack = static_cast<uint8_t>(pick(8));
    ClearPage(1);

    // Random text, text with trailing blanks, full lines, blank lines.
    const int used = 1 + pick(48);
    for (int y = 1; y <= used; ++y) {
      const int kind = pick(4);
      const int end = 1 + pick(80);
      for (int x = 1; x <= 80; ++x) {
        uint8_t ch = static_cast<uint8_t>(rng());
        switch (kind) {
          case 0: if (pick(3) == 0) ch = ' '; break;
          case 1: if (x > end) ch = ' '; break;
          // Kind 2 replaces every blank, giving 80 non-blank characters, so the writer adds no
          // line end and the next line follows directly.
          case 2: if (ch == ' ') ch = '#'; break;
          default: ch = ' '; break;
        }
        // Those control characters are replaced with '.' so that every written byte reads back as
        // a character.
        if (!AsciiRepresentable(ch)) ch = '.';
        Put(x, y, ch, static_cast<uint8_t>(rng()));
      }
    }
    // A visible letter on the last used line makes sure the file reaches that line.
    Put(1 + pick(80), used, static_cast<uint8_t>('a' + pick(26)), 0x07);
    // The page is copied before the load overwrites it, so it can be compared afterwards.
    const std::vector<Cell> page = Current().Buffer;

    FileInfo info = Record();
    info.ClearScreen = clearScreen;
    info.ExtraLines = static_cast<uint8_t>(pick(6));
    SCOPED_TRACE(testing::Message() << "round " << round << " clear " << int(clearScreen));
    ASSERT_TRUE(WriteAsciiFile(1, 1, 80, 0, info).ok);

    gPageFill.DefaultFore = 14;
    gPageFill.DefaultBack = 1;
    gPages.CurrentFile = info;
    // The values 9 and 77 prove that the reader sets ClearScreen and ExtraLines itself instead of
    // keeping old values.
    gPages.CurrentFile.ClearScreen = 9;
    gPages.CurrentFile.ExtraLines = 77;
    FreshMachine("k");  // a full last page line ends past the page: the truncation notice
    ASSERT_TRUE(ReadAsciiFile());

    // Cursor home and no clear code look the same in a text file.
    EXPECT_EQ(gPages.CurrentFile.ClearScreen, clearScreen == 0 ? 0 : 2);
    EXPECT_EQ(gPages.CurrentFile.ExtraLines, info.ExtraLines);
    int mismatches = 0;
    for (int y = 1; y <= 48 && mismatches < 5; ++y)
      for (int x = 1; x <= 80 && mismatches < 5; ++x) {
        const uint8_t want = CellChar(page[static_cast<size_t>(y - 1) * 80 + static_cast<size_t>(x - 1)]);
        // The reader paints every cell in the default colours, 14 on 1, which gives 0x1E whatever
        // attribute was written.
        if (At(x, y) != MakeCell(want, 0x1E)) {
          ADD_FAILURE() << "(" << x << "," << y << ") wrote " << int(want) << " read " << int(Ch(x, y)) << "/"
                        << int(AttrAt(x, y));
          ++mismatches;
        }
      }
    // Later rounds are skipped once one round has failed, to keep the output short.
    if (mismatches) break;
  }
}

// A leading form feed loads as ClearScreen 0, and the reader sets ExtraLines to 1 from the single
// trailing line end. Saving with both values writes the form feed and that line end again, giving
// identical bytes.
TEST_F(AsciiRoundTripTest, AFormFeedAtTheStartComesBackOnTheNextSave) {
  WriteTestFile(PathWith("ASC"), "\fPicture\r\n");
  gPages.CurrentFile = Record();
  FreshMachine();
  ASSERT_TRUE(ReadAsciiFile());
  EXPECT_EQ(gPages.CurrentFile.ClearScreen, 0);
  EXPECT_EQ(Ch(1, 1), 'P');
  ASSERT_TRUE(WriteAsciiFile(1, 1, 80, 0, gPages.CurrentFile).ok);
  EXPECT_EQ(ReadTestFile(PathWith("ASC")), "\fPicture\r\n");
}

}  // namespace
