// Pages written by the ANSI writer load back to the same picture.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "formats/ansi_reader.h"
#include "formats/ansi_writer.h"
#include "editor/files/picture_loading.h"
#include "editor/files/picture_saving.h"
#include "platform/headless_backend.h"
#include "tests/formats/ansi_test_support.h"

namespace {

class AnsiRoundTripTest : public AnsiFileTest {
 protected:
  void TearDown() override {
    SetBackend(nullptr);
    AnsiFileTest::TearDown();
  }

  // Reads the file back with the reader's blank colours set to `blank`
  // (what the file itself does not say: it only carries them in a clear
  // screen), a key ready for the truncation notice.
  void ReadBack(const FileInfo& written, uint8_t blank) {
    gPageFill.DefaultFore = blank & 0x8F;
    gPageFill.DefaultBack = (blank >> 4) & 7;
    gPages.CurrentFile = written;
    gPages.CurrentFile.ClearScreen = 9;  // must be learned from the file
    gPages.CurrentFile.ExtraLines = 77;
    SetBackend(nullptr);
    machine_ = std::make_unique<HeadlessBackend>();
    machine_->Type("k");
    machine_->Pause(60000);
    machine_->CloseScript();
    SetBackend(machine_.get());
    ClearPage(1);
    ASSERT_TRUE(ReadAnsiFile());
  }

  std::unique_ptr<HeadlessBackend> machine_;
};

// What an ANSI file can carry: characters exactly, and of a blank only its
// background (its foreground is never written). Tab, line feed and carriage
// return cannot stand for themselves in the file; escape can, with the
// blank the reader drops behind it.
bool AnsiRepresentable(uint8_t ch) { return ch != 9 && ch != 10 && ch != 13; }

std::string DescribeAnsiCell(int x, int y, Cell want, Cell got) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "(%d,%d) wrote %02X/%02X read %02X/%02X", x, y, CellChar(want), CellAttr(want),
                CellChar(got), CellAttr(got));
  return buf;
}

TEST_F(AnsiRoundTripTest, RandomPagesComeBackCellForCell) {
  std::mt19937 rng(20240601);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  for (int round = 0; round < 96; ++round) {
    const uint8_t clearScreen = static_cast<uint8_t>(round % 3);
    gEditor.FORCEASCIICR = (round / 3) % 2 == 1;
    gEditor.MAXANSISTRINGLENGTH = (round / 6) % 2 ? 100 : 255;
    gPageFill.BlankFore = static_cast<uint8_t>(pick(16) | (pick(4) == 0 ? 0x80 : 0));
    gPageFill.BlankBack = static_cast<uint8_t>(pick(8));
    const uint8_t blank = BlankAttr();
    ClearPage(1);

    // Lines of different kinds: random cells, long blank runs, full lines,
    // lines of coloured blanks, empty lines.
    const int used = 1 + pick(48);
    for (int y = 1; y <= used; ++y) {
      int kind = pick(5);
      for (int x = 1; x <= 80; ++x) {
        uint8_t ch, attr = static_cast<uint8_t>(rng());
        switch (kind) {
          case 0: ch = static_cast<uint8_t>(pick(2) ? ' ' : rng()); break;
          case 1: ch = (x > 10 && x < 60) ? ' ' : static_cast<uint8_t>('A' + pick(26)); attr = x < 30 ? blank : attr; break;
          case 2: ch = static_cast<uint8_t>(33 + pick(200)); break;
          case 3: ch = ' '; attr = static_cast<uint8_t>(pick(8) << 4 | 7); break;
          default: ch = ' '; attr = blank; break;
        }
        if (!AnsiRepresentable(ch)) ch = '#';
        AnsiFileTest::Put(x, y, ch, attr);
      }
    }
    if (LastUsedLine() == 0) AnsiFileTest::Put(1, 1, '!', 0x07);
    std::vector<Cell> page = Current().Buffer;

    FileInfo info = Info();
    info.ClearScreen = clearScreen;
    info.ExtraLines = static_cast<uint8_t>(pick(6));
    SCOPED_TRACE(testing::Message() << "round " << round << " clear " << int(clearScreen) << " forcecr "
                                    << gEditor.FORCEASCIICR << " max " << gEditor.MAXANSISTRINGLENGTH << " blank "
                                    << std::hex << int(blank));
    ASSERT_TRUE(WriteAnsiFile(1, 1, 80, 0, info).ok);
    ReadBack(info, blank);

    EXPECT_EQ(gPages.CurrentFile.ClearScreen, clearScreen);
    EXPECT_EQ(gPages.CurrentFile.ExtraLines, info.ExtraLines);
    EXPECT_EQ(BlankAttr(), blank);
    int mismatches = 0;
    for (int y = 1; y <= 48 && mismatches < 5; ++y)
      for (int x = 1; x <= 80 && mismatches < 5; ++x) {
        Cell want = page[static_cast<size_t>(y - 1) * 80 + static_cast<size_t>(x - 1)];
        Cell got = At(x, y);
        bool same = CellChar(want) == ' ' ? CellChar(got) == ' ' && (CellAttr(got) & 0x70) == (CellAttr(want) & 0x70)
                                          : got == want;
        if (!same) {
          ADD_FAILURE() << DescribeAnsiCell(x, y, want, got);
          ++mismatches;
        }
      }
    if (mismatches) break;
  }
}

TEST_F(AnsiRoundTripTest, MusicSettlesOnALineOfItsOwn) {
  const std::string file = Esc("~[0m~[2JTitle\r\nab~[MF T120 L8 CDE\x0e\r\nEnd\r\n");
  WriteTestFile(PathOf(), file);
  gPageFill.DefaultFore = 7;
  gPageFill.DefaultBack = 0;
  gPages.CurrentFile = Info();
  std::vector<Cell> pages[3];
  std::string files[3];
  for (int i = 0; i < 3; ++i) {
    SetBackend(nullptr);
    machine_ = std::make_unique<HeadlessBackend>();
    machine_->Pause(60000);
    machine_->CloseScript();
    SetBackend(machine_.get());
    ASSERT_TRUE(ReadAnsiFile());
    pages[i] = Current().Buffer;
    ASSERT_EQ(gMusic.texts, std::vector<std::string>{"MF T120 L8 CDE"});
    ASSERT_TRUE(WriteAnsiFile(1, 1, 80, 0, gPages.CurrentFile).ok);
    files[i] = ReadTestFile(PathOf());
  }
  // The marker stood after "ab"; the first save gives it a line of its own,
  // and from then on nothing moves.
  EXPECT_EQ(files[0], Esc("~[0m~[2JTitle\r\nab\r\n~[MF T120 L8 CDE\x0e\r\nEnd~[0m\r\n"));
  EXPECT_EQ(files[1], files[0]);
  EXPECT_EQ(files[2], files[0]);
  EXPECT_EQ(pages[2], pages[1]);
  EXPECT_EQ(CellChar(pages[1][2 * 80]), MusicMarker[0]);  // line 3, column 1
  EXPECT_EQ(gPages.CurrentFile.ExtraLines, 1);
}

// A lone escape shows as the character and the reader drops the byte after
// it. Saved with a throw-away blank behind it, the cell comes back on every
// load and the text after it stays text ("[31m" no colour code).
TEST_F(AnsiRoundTripTest, AnEscapeCellSurvivesEverySave) {
  WriteTestFile(PathOf(), "\x1b +Z[31m\r\n");
  gPageFill.DefaultFore = 7;
  gPageFill.DefaultBack = 0;
  gPages.CurrentFile = Info();
  std::string files[3];
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    SetBackend(nullptr);
    machine_ = std::make_unique<HeadlessBackend>();
    machine_->Pause(60000);
    machine_->CloseScript();
    SetBackend(machine_.get());
    ASSERT_TRUE(ReadAnsiFile());
    std::string row;
    for (int x = 1; x <= 7; ++x) row += static_cast<char>(CellChar(At(x, 1)));
    EXPECT_EQ(row, "\x1b+Z[31m");
    EXPECT_EQ(CellAttr(At(7, 1)), 0x07);
    ASSERT_TRUE(WriteAnsiFile(1, 1, 80, 0, gPages.CurrentFile).ok);
    files[i] = ReadTestFile(PathOf());
  }
  EXPECT_NE(files[0].find("\x1b +Z[31m"), std::string::npos) << files[0];
  EXPECT_EQ(files[1], files[0]);
  EXPECT_EQ(files[2], files[0]);
}

}  // namespace
