// Pages written by the Avatar writer load back to the same picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "formats/avatar_reader.h"
#include "formats/avatar_writer.h"
#include "editor/files/picture_loading.h"
#include "editor/files/picture_saving.h"
#include "tests/formats/picture_file_test.h"

namespace {

class AvatarRoundTripTest : public PictureFileTest {};

std::string DescribeAvatarCell(int x, int y, Cell want, Cell got) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "(%d,%d) wrote %02X/%02X read %02X/%02X", x, y, CellChar(want), CellAttr(want),
                CellChar(got), CellAttr(got));
  return buf;
}

TEST_F(AvatarRoundTripTest, RandomPagesComeBackCellForCell) {
  std::mt19937 rng(19930311);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  for (int round = 0; round < 90; ++round) {
    const uint8_t clearScreen = static_cast<uint8_t>(round % 3);
    // Blanks dropped by the writer come back in the reader's blank colours,
    // 07 here. A cursor-home file leaves the blanks of the page colour
    // unwritten, so only there the page colour must be the same.
    gPageFill.BlankBack = clearScreen == 1 ? 0 : static_cast<uint8_t>(pick(8));
    gPageFill.BlankFore = static_cast<uint8_t>(pick(16) | (pick(4) == 0 ? 0x80 : 0));
    ClearPage(1);

    // Lines of different kinds: random cells of every character, runs of
    // equal cells, full lines, coloured blanks, blanks of the page colour,
    // empty lines.
    const int used = 1 + pick(48);
    for (int y = 1; y <= used; ++y) {
      const int kind = pick(6);
      uint8_t runCh = static_cast<uint8_t>(rng()), runAttr = static_cast<uint8_t>(rng());
      for (int x = 1; x <= 80; ++x) {
        uint8_t ch = static_cast<uint8_t>(rng()), attr = static_cast<uint8_t>(rng());
        switch (kind) {
          case 0: if (pick(2)) ch = ' '; break;
          case 1:
            if (pick(6) == 0) {
              runCh = static_cast<uint8_t>(pick(3) ? rng() : ' ');
              runAttr = static_cast<uint8_t>(rng());
            }
            ch = runCh;
            attr = runAttr;
            break;
          case 2: ch = static_cast<uint8_t>(33 + pick(200)); break;
          case 3: ch = ' '; attr = static_cast<uint8_t>(pick(8) << 4 | pick(16)); break;
          case 4: ch = (x > 10 && x < 60) ? ' ' : ch; attr = x < 40 ? BlankAttr() : attr; break;
          default: ch = ' '; attr = BlankAttr(); break;
        }
        Put(x, y, ch, attr);
      }
    }
    Put(1 + pick(80), used, static_cast<uint8_t>('A' + pick(26)), static_cast<uint8_t>(rng()));
    const std::vector<Cell> page = Current().Buffer;

    FileInfo info = Record();
    info.ClearScreen = clearScreen;
    info.ExtraLines = static_cast<uint8_t>(pick(6));
    SCOPED_TRACE(testing::Message() << "round " << round << " clear " << int(clearScreen) << " blank " << std::hex
                                    << int(BlankAttr()));
    ASSERT_TRUE(WriteAvatarFile(1, 1, 80, 0, info).ok);

    gPageFill.DefaultFore = 7;
    gPageFill.DefaultBack = 0;
    gPages.CurrentFile = info;
    gPages.CurrentFile.ClearScreen = 9;  // must be learned from the file
    gPages.CurrentFile.ExtraLines = 77;
    ResetWriteOrder();
    FreshMachine("k");  // a full last page line ends past the page: the truncation notice
    ClearPage(1);
    ASSERT_TRUE(ReadAvatarFile());

    EXPECT_EQ(gPages.CurrentFile.ClearScreen, clearScreen);
    EXPECT_EQ(gPages.CurrentFile.ExtraLines, info.ExtraLines);
    EXPECT_FALSE(gWriteOrder.AnimatedFile);
    int mismatches = 0;
    for (int y = 1; y <= 48 && mismatches < 5; ++y)
      for (int x = 1; x <= 80 && mismatches < 5; ++x) {
        const Cell want = page[static_cast<size_t>(y - 1) * 80 + static_cast<size_t>(x - 1)];
        const Cell got = At(x, y);
        // Of a blank only its background shows. Below the picture the page
        // is clear, in the reader's blank colours: 07 for a file that clears
        // the screen (Avatar's clear screen means 07), the defaults otherwise.
        const uint8_t back = y > used ? 0 : CellAttr(want) & 0x70;
        const bool same = CellChar(want) == ' ' ? CellChar(got) == ' ' && (CellAttr(got) & 0x70) == back
                                                : got == want;
        if (!same) {
          ADD_FAILURE() << DescribeAvatarCell(x, y, want, got);
          ++mismatches;
        }
      }
    if (mismatches) break;
  }
}

TEST_F(AvatarRoundTripTest, ABlockComesBackInTheCornerOfThePage) {
  for (uint8_t clearScreen : {0, 1, 2}) {
    SCOPED_TRACE(int(clearScreen));
    gPageFill.BlankFore = 7;
    gPageFill.BlankBack = 0;
    ClearPage(1);
    for (int y = 10; y <= 14; ++y) PutText(21, y, "a  bb   ccc", static_cast<uint8_t>(y));
    FileInfo info = Record();
    info.ClearScreen = clearScreen;
    ASSERT_TRUE(WriteAvatarFile(21, 10, 40, 14, info).ok);
    gPages.CurrentFile = info;
    FreshMachine();
    ASSERT_TRUE(ReadAvatarFile());
    for (int y = 1; y <= 5; ++y) {
      EXPECT_EQ(ScreenText(1, View().FirstRow + y - 1, 12), "a  bb   ccc ") << y;
      EXPECT_EQ(AttrAt(1, y), 9 + y);
    }
    EXPECT_EQ(Ch(1, 6), ' ');
  }
}

}  // namespace
