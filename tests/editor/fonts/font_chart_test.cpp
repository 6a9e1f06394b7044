// The character chart as View font and Remove character show it: the codes
// in their colours, the moving red cell, the previews, the warning on code 0,
// re-basing and removing glyphs, and the picture put back afterwards.
#include "editor/fonts/font_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/screen_slots.h"
#include "editor/core/page_store.h"
#include "formats/font.h"
#include "tests/editor/core/menu_test_support.h"

namespace {

using namespace menutest;

const std::string kViewFont = kF10 + "OV";
const std::string kRemoveCharacter = kF10 + "OR";

// 'A' is 3 wide and 2 high with its baseline on the lower row; 'C' is one
// cell. Both options on, so the chart has something to switch off.
void DefineTwoGlyphs() {
  SetGlyph(gFont, 'A', 3, 2, 1, {MakeCell('1', 0x4E), MakeCell('2', 0x4E), MakeCell('3', 0x4E),
                                 MakeCell('4', 0x2F), MakeCell('5', 0x2F), MakeCell('6', 0x2F)});
  SetGlyph(gFont, 'C', 1, 1, 0, {MakeCell('#', 0x0C)});
  gFont.TransparentBlanks = true;
  gFont.KeepBackground = true;
}

int CellColumn(int code) { return code % 64 + 9; }
int CellRow(int code) { return code / 64 + 3; }

// The code whose cell is red; -1 when none is, -2 when more than one is.
int RedCode() {
  int found = -1;
  for (int code = 0; code < 256; ++code)
    if (ScreenAttrAt(CellColumn(code), CellRow(code)) >> 4 == 4) found = found == -1 ? code : -2;
  return found;
}

class FontChartTest : public ::testing::Test {
 protected:
  EditorHarness ed;
  std::vector<Cell> picture;
  void SetUp() override {
    ed.Start({}, {}, DefineTwoGlyphs);
    TypePicture(ed, 20);
    picture = Snapshot();
  }
  std::string Status() const { return ed.Row(View().StatusRow); }
  // The chart is gone: the picture is back, no slot is held.
  void ExpectPictureBack() const {
    EXPECT_EQ(FirstDifferenceInRows(picture, Snapshot(), 1, View().LastRow), "");
    for (int slot : {4, 6}) EXPECT_FALSE(gScreenSlots.slots[slot].used) << slot;
    EXPECT_EQ(ed.CursorCol(), 1);
    EXPECT_EQ(ed.CursorRow(), 2);
  }
};

TEST_F(FontChartTest, ShowsEveryCodeInTheColourOfItsGlyph) {
  ed.Keys(kViewFont);
  EXPECT_NE(Status().find("VIEW FONT - ENTER to select character. Esc to exit."), std::string::npos);
  EXPECT_EQ(ed.Text(1, 2, 2), "\xC9\xCD");
  EXPECT_EQ(ed.Text(79, 24, 2), "\xCD\xBC");
  struct Case {
    int code;
    uint8_t attr;
  };
  const Case cases[] = {{0, 0x17}, {'B', 0x17}, {'C', 0x1F}, {255, 0x17}, {'A', 0x4F}};  // 'A' under the red cell
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(static_cast<uint8_t>(ed.Text(CellColumn(c.code), CellRow(c.code), 1)[0]), c.code);
    EXPECT_EQ(ScreenAttrAt(CellColumn(c.code), CellRow(c.code)), c.attr);
  }
}

TEST_F(FontChartTest, PreviewsTheCodesBeforeAtAndAfterTheCell) {
  ed.Keys(kViewFont);
  // '@' and 'B' have no glyph; 'A' stands centred on column 41, bottom row on row 23.
  EXPECT_EQ(ed.Text(7, 20, 20), "No char defined (@).");
  EXPECT_EQ(ed.Text(57, 20, 20), "No char defined (B).");
  EXPECT_EQ(ed.Text(40, 22, 3), "123");
  EXPECT_EQ(ed.Text(40, 23, 3), "456");
  EXPECT_EQ(ScreenAttrAt(40, 22), 0x4E);
  EXPECT_EQ(ed.Text(33, 20, 20), std::string(20, ' '));
  // One to the right: 'A' on the left, 'C' on the right.
  ed.Keys(kRight);
  EXPECT_EQ(ed.Text(14, 22, 3), "123");
  EXPECT_EQ(ed.Text(33, 20, 20), "No char defined (B).");
  EXPECT_EQ(ed.Text(65, 23, 1), "#");
  EXPECT_EQ(ed.Text(57, 20, 20), std::string(20, ' '));
}

TEST_F(FontChartTest, ArrowsWrapWithinTheRowOrColumnAndKeysJumpToTheirCode) {
  struct Case {
    std::string keys;
    int code;
  };
  const Case cases[] = {
      {"", 'A'},
      {kRight, 'B'},
      {kLeft, 64},
      {kLeft + kLeft, 127},  // '@' is the first column of the second row
      {kUp, 1},
      {kDown, 129},
      {kUp + kUp, 193},
      {kDown + kDown + kDown + kDown, 'A'},
      {kLeft + kRight, 'A'},
      {"z", 'z'},
      {"z" + kRight, '{'},
      {"\x7F" + kRight, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ed.Keys(kViewFont + c.keys);
    EXPECT_EQ(RedCode(), c.code);
    ed.Keys(kEsc);
    ExpectPictureBack();
  }
}

TEST_F(FontChartTest, EnterOnCodeZeroWarnsAndTheChartGoesOn) {
  ed.Keys(kViewFont + kUp + kLeft);
  ASSERT_EQ(RedCode(), 0);
  ed.Keys(kEnter);
  EXPECT_NE(ed.Row(4).find("WARNING"), std::string::npos);
  EXPECT_EQ(ed.Text(8, 5, 18), "You may not define");
  EXPECT_EQ(ed.Text(8, 6, 19), "Character number 0.");
  EXPECT_EQ(ed.Text(11, 7, 16), "Press any key...");
  EXPECT_EQ(ScreenAttrAt(8, 5), 0x4F);
  ed.Keys("x");  // closes the warning only
  EXPECT_EQ(ed.Text(11, 7, 16), std::string(16, ' '));
  EXPECT_EQ(RedCode(), 0);
  EXPECT_NE(Status().find("VIEW FONT"), std::string::npos);
  ed.Keys(kEsc);
  ExpectPictureBack();
  EXPECT_FALSE(gFont.FontChanged);
}

TEST_F(FontChartTest, TheOptionsAreOffWhileTheChartShowsAndBackAfter) {
  ed.Keys(kViewFont);
  EXPECT_FALSE(gFont.TransparentBlanks);
  EXPECT_FALSE(gFont.KeepBackground);
  ed.Keys("A" + kEnter);  // in the baseline chooser, after one chart
  ed.Keys(kEnter + kEsc);
  EXPECT_TRUE(gFont.TransparentBlanks);
  EXPECT_TRUE(gFont.KeepBackground);
}

TEST_F(FontChartTest, ViewFontReBasesTheChosenGlyph) {
  ed.Keys(kViewFont + kEnter);  // 'A', baseline 1
  EXPECT_NE(Status().find("Use cursorkeys to specify baseline of character"), std::string::npos);
  // The marks stand beside glyph row 1 (screen row 23), one column off the glyph.
  EXPECT_EQ(ed.Text(39, 23, 5), ">456<");
  ed.Keys(kUp);
  EXPECT_EQ(ed.Text(39, 22, 5), ">123<");
  EXPECT_EQ(ed.Text(39, 23, 5), " 456 ");
  ed.Keys(kUp);  // wraps to the bottom row
  EXPECT_EQ(ed.Text(39, 23, 5), ">456<");
  ed.Keys(kDown + kEnter);  // wraps to the top row and takes it
  EXPECT_EQ(gFont.glyphs['A'].baseline, 0);
  EXPECT_TRUE(gFont.FontChanged);
  EXPECT_EQ(RedCode(), 'A');  // the chart again, on the code chosen last
  ed.Keys(kEnter + kDown + kEsc);  // Esc keeps the old baseline
  EXPECT_EQ(gFont.glyphs['A'].baseline, 0);
  ed.Keys("B" + kEnter);  // no glyph: straight back to the chart
  EXPECT_EQ(RedCode(), 'B');
  ed.Keys(kEsc);
  ExpectPictureBack();
  EXPECT_TRUE(HasGlyph(gFont, 'A'));
}

TEST_F(FontChartTest, RemoveCharacterTakesTheGlyphsChosen) {
  ed.Keys(kRemoveCharacter);
  EXPECT_NE(Status().find("REMOVE CHARACTER - ENTER to select character. Esc to exit."), std::string::npos);
  ed.Keys("B" + kEnter);  // no glyph: nothing to remove
  EXPECT_FALSE(gFont.FontChanged);
  ed.Keys("A" + kEnter);
  EXPECT_FALSE(HasGlyph(gFont, 'A'));
  EXPECT_EQ(gFont.glyphs['A'], Glyph{});
  EXPECT_EQ(ScreenAttrAt(CellColumn('A'), CellRow('A')), 0x47);  // grey now, under the red cell
  EXPECT_EQ(ed.Text(33, 20, 20), "No char defined (A).");
  ed.Keys(kEsc);
  ExpectPictureBack();
  EXPECT_TRUE(gFont.FontChanged);
  EXPECT_TRUE(HasGlyph(gFont, 'C'));
}

TEST_F(FontChartTest, RemovingNothingLeavesTheFontUnchanged) {
  ed.Keys(kRemoveCharacter + "B" + kEnter + kEsc);
  ExpectPictureBack();
  EXPECT_FALSE(gFont.FontChanged);
  EXPECT_TRUE(HasGlyph(gFont, 'A'));
  EXPECT_TRUE(HasGlyph(gFont, 'C'));
}

}  // namespace
