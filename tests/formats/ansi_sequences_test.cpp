// How the ANSI reader ends, skips and carries out the control sequences
// today's drawing programs write: any sequence ends at its final byte, the
// unknown ones are skipped, "f" places the cursor, and colours beyond the
// 16 become the nearest PC colour with a note that they were approximated.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "editor/core/page_store.h"
#include "formats/ansi_reader.h"
#include "formats/nearest_colour.h"
#include "editor/files/picture_loading.h"
#include "editor/files/picture_saving.h"
#include "formats/picture_target.h"
#include "platform/machine.h"
#include "tests/formats/picture_file_test.h"

namespace {

Cell TargetCell(const PictureTarget& t, int x, int line) {
  return t.cells[static_cast<size_t>(line - 1) * kScreenCols + static_cast<size_t>(x - 1)];
}

// With iceRecord, a new SAUCE record with the iCE colours flag is attached before reading, so the
// record alone can allow 16 backgrounds.
PictureTarget ReadText(std::string_view bytes, bool iceRecord = false) {
  PictureTarget t;
  StartTarget(t, 25, 7, 0);
  if (iceRecord) {
    t.sauce = NewSauceRecord();
    t.sauce.flags |= kSauceFlagIceColours;
  }
  ByteSource in = MemorySource(bytes.data(), bytes.size());
  ReadAnsi(in, t, ReadOptions{});
  return t;
}

TEST(AnsiSequences, EndAtTheirFinalByteAndTheArtBehindThemStays) {
  struct Case {
    const char* name;
    const char* bytes;
    // Counted from 1, as TargetCell takes them.
    int x, line;  // where "A" lands
    uint8_t attr;
    bool approximated;
  };
  const Case cases[] = {
      {"f places the cursor like H", "~[10;20fA", 20, 10, 0x07, false},
      {"an unknown final letter", "~[5nA", 1, 1, 0x07, false},
      {"a private mode of another kind", "~[?25lA", 1, 1, 0x07, false},
      {"an intermediate byte", "~[2 qA", 1, 1, 0x07, false},
      {"parameters with < = >", "~[=5;>1zA", 1, 1, 0x07, false},
      {"a window operation of the t kind", "~[8;25;80tA", 1, 1, 0x07, false},
      {"t with five parameters", "~[1;1;2;3;4tA", 1, 1, 0x07, false},
      {"a control byte breaks the sequence off and is read", "~[1;3\x0d" "A", 1, 1, 0x07, false},
      {"key redefinition is skipped", "~[65;66pA", 1, 1, 0x07, false},
      // Colours beyond the 16.
      {"t background, nearest of 8", "~[0;255;0;0tA", 1, 1, 0x47, true},
      {"t foreground, exact", "~[1;255;255;85tA", 1, 1, 0x0E, false},
      {"t both, as drawing programs write them", "~[1;0;0;0t~[0;170;170;170tA", 1, 1, 0x70, false},
      {"SGR 38;2 exact", "~[38;2;170;0;0mA", 1, 1, 0x04, false},
      {"SGR 38;2 near", "~[38;2;250;250;90mA", 1, 1, 0x0E, true},
      {"SGR 48;2 bright without iCE: 8 backgrounds", "~[48;2;40;40;255mA", 1, 1, 0x17, true},
      {"SGR 38;5 of the 16 ANSI colours", "~[38;5;9mA", 1, 1, 0x0C, false},
      {"SGR 48;5 of the cube", "~[48;5;21mA", 1, 1, 0x17, true},
      {"SGR 38;5 grey", "~[38;5;240mA", 1, 1, 0x08, true},
      {"SGR goes on after a colour", "~[38;5;196;1;5mA", 1, 1, 0x8C, true},
      {"blink kept under an approximated background", "~[5;48;2;0;0;170mA", 1, 1, 0x97, false},
      {"a 38 of an unknown form ends the SGR", "~[38;7;1mA", 1, 1, 0x07, false},
  };
  for (const Case& c : cases) {
    std::string bytes(c.bytes);
    // "~" in the table strings stands for the escape byte.
    for (char& ch : bytes)
      if (ch == '~') ch = '\x1b';
    const PictureTarget t = ReadText(bytes);
    EXPECT_EQ(TargetCell(t, c.x, c.line), MakeCell('A', c.attr)) << c.name;
    // Only colours with no exact palette match set the flag. For example, 38;2;170;0;0 matches PC
    // red exactly, so the flag stays false.
    EXPECT_EQ(t.coloursApproximated, c.approximated) << c.name;
  }
}

// A colour of 24 bits or 256 that comes out as a bright one does not leave
// its bright bit to the plain colour codes after it: only ESC[1m and ESC[5m
// make those bright (or blinking).
TEST(AnsiSequences, APlainColourAfterAFarColourIsBrightOnlyByBoldOrBlink) {
  struct Case {
    const char* name;
    const char* bytes;
    // A gets the 24-bit or 256 colour; B gets the plain code after it.
    uint8_t attrA, attrB;
  };
  // The first case: the t colour gives bright white 0F, but 37 afterwards gives 07, not 0F,
  // because the bright bit the far colour produced is not kept as bold.
  const Case cases[] = {
      {"white by t, then grey", "~[1;255;255;255tA~[37mB", 0x0F, 0x07},
      {"light red by 38;2, then red", "~[38;2;255;85;85mA~[31mB", 0x0C, 0x04},
      {"bold given stays bold", "~[1m~[1;0;0;170tA~[32mB", 0x01, 0x0A},
      {"a reset forgets bold", "~[1m~[0m~[38;5;15mA~[33mB", 0x0F, 0x06},
      {"iCE: bright background by t, then black", "~[?33h~[0;255;255;255tA~[40mB", 0xF7, 0x07},
      {"iCE: blink given stays", "~[?33h~[5m~[0;0;0;170tA~[44mB", 0x17, 0x97},
      {"blink kept under a far background", "~[5;48;2;0;0;170mA~[41mB", 0x97, 0xC7},
  };
  for (const Case& c : cases) {
    std::string bytes(c.bytes);
    for (char& ch : bytes)
      if (ch == '~') ch = '\x1b';
    const PictureTarget t = ReadText(bytes);
    EXPECT_EQ(TargetCell(t, 1, 1), MakeCell('A', c.attrA)) << c.name;
    EXPECT_EQ(TargetCell(t, 2, 1), MakeCell('B', c.attrB)) << c.name;
  }
}

TEST(AnsiSequences, IceColoursGiveSixteenBackgrounds) {
  struct Case {
    const char* name;
    const char* bytes;
    bool iceRecord;
    uint8_t attr;
  };
  // The second and third cases feed the same bytes; only the record's iCE flag makes the
  // difference between a bright background (B7) and the nearest of 8 (37).
  const Case cases[] = {
      {"switched on in the stream", "\x1b[?33h\x1b[48;2;255;85;85mA", false, 0xC7},
      {"in the record", "\x1b[0;40;255;255tA", true, 0xB7},
      {"not on: the nearest of 8", "\x1b[0;40;255;255tA", false, 0x37},
  };
  for (const Case& c : cases) {
    const PictureTarget t = ReadText(c.bytes, c.iceRecord);
    EXPECT_EQ(TargetCell(t, 1, 1), MakeCell('A', c.attr)) << c.name;
  }
}

// The last argument limits the choice to the first 8 or all 16 PC colours, which is why white
// becomes 7 with 8. XtermPaletteColour gives an entry with its PC colour and its r and g values.
TEST(NearestPcColour, ChoosesTheClosestOfThePalette) {
  EXPECT_EQ(NearestPcColour(0, 0, 0, 16), 0);
  EXPECT_EQ(NearestPcColour(255, 255, 255, 16), 15);
  EXPECT_EQ(NearestPcColour(255, 255, 255, 8), 7);
  EXPECT_EQ(NearestPcColour(0xAA, 0x55, 0x00, 16), 6);  // brown, not dark yellow
  EXPECT_EQ(NearestPcColour(90, 90, 90, 16), 8);
  EXPECT_EQ(XtermPaletteColour(1).pc, 4);   // ANSI red is PC 4
  EXPECT_EQ(XtermPaletteColour(12).pc, 9);  // bright ANSI blue is PC 9
  EXPECT_EQ(XtermPaletteColour(231).r, 255);
  EXPECT_EQ(XtermPaletteColour(232).g, 8);
}

class AnsiColourNoticeTest : public PictureFileTest {};

TEST_F(AnsiColourNoticeTest, TheLoadSaysOnceThatColoursWereApproximated) {
  WriteTestFile(PathOf(), "\x1b[38;2;250;250;90mA\x1b[48;5;21mB");
  gPages.CurrentFile = Info();
  // The key "k" waits for the notice's "Press any key". KeyWaiting being false afterwards shows
  // the notice took it.
  FreshMachine("k");
  ASSERT_TRUE(ReadAnsiFile());
  EXPECT_EQ(StatusText(1, 54), "Colours beyond the 16 were approximated. Press any key");
  EXPECT_EQ(machine_->bells, 1);
  EXPECT_FALSE(KeyWaiting());
  EXPECT_EQ(GetPageCell(1, 1, gPages.CurrentPage), MakeCell('A', 0x0E));

  // Exact colours need no word.
  WriteTestFile(PathOf(), "\x1b[38;2;170;0;0mA");
  // No key is queued here: no notice is expected, so nothing should wait for one.
  FreshMachine();
  ASSERT_TRUE(ReadAnsiFile());
  EXPECT_EQ(machine_->bells, 0);
}

// Of the four cells, the escape can be stored with its blank and "[" is plain text; carriage
// return and tab cannot be stored, which gives the count of 2.
TEST_F(AnsiColourNoticeTest, ASaveSaysHowManyCellsItCannotStore) {
  gPages.CurrentFile = Info();
  PutPageCell(1, 1, gPages.CurrentPage, MakeCell(27, 0x07));  // stored, with a blank the reader drops
  PutPageCell(2, 1, gPages.CurrentPage, MakeCell('[', 0x07));
  PutPageCell(3, 1, gPages.CurrentPage, MakeCell(13, 0x07));
  PutPageCell(4, 1, gPages.CurrentPage, MakeCell(9, 0x07));
  FreshMachine();
  ASSERT_TRUE(WriteAnsiFile(1, 1, 80, 0, gPages.CurrentFile).ok);
  EXPECT_EQ(StatusText(1, 53), "PIC.ANS: 2 cells hold control codes ANSI cannot store");
  EXPECT_EQ(machine_->bells, 1);
}

}  // namespace
