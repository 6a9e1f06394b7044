// Font mode on the running editor where the screen alone does not tell:
// the beeps, the slots of the letter ring, the font's changed flag after the
// margins dialog, and the status text.
#include "editor/fonts/font_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/screen_slots.h"
#include "formats/font.h"
#include "editor/fonts/large_letter.h"
#include "tests/support/editor_harness.h"

namespace {

void OneCellGlyphs() {
  for (int c = 'A'; c <= 'F'; ++c) SetGlyph(gFont, c, 1, 1, 0, {MakeCell(static_cast<uint8_t>(c), 0x07)});
}

int Count440(const std::vector<int>& tones) { return static_cast<int>(std::count(tones.begin(), tones.end(), 440)); }

bool LetterSlotsFree() {
  for (int i = 0; i < LetterUndoRing::kSize; ++i)
    if (gScreenSlots.slots[LetterUndoRing::kFirstLetterSlot + i].used) return false;
  return true;
}

TEST(FontMode, BeepsForKeysWithoutGlyphAndForBackspaceWithAnEmptyRing) {
  EditorHarness ed;
  ed.Start({}, {}, OneCellGlyphs);
  ed.Key(scan::AltN);
  ed.Keys("ABCDEF");
  EXPECT_EQ(Count440(ed.machine().tones), 0);
  EXPECT_FALSE(LetterSlotsFree());
  ed.Keys("\b\b\b\b\b");
  EXPECT_EQ(Count440(ed.machine().tones), 0);
  ed.Keys("\b");  // the first letter can no longer be taken back
  EXPECT_EQ(Count440(ed.machine().tones), 1);
  EXPECT_EQ(ed.Trimmed(2), "A");
  ed.Keys("z");   // neither z nor Z has a glyph
  EXPECT_EQ(Count440(ed.machine().tones), 2);
  EXPECT_EQ(ed.machine().tones.back(), 0);  // and the speaker is off again
  ed.Keys("AB\n");  // Ctrl-Enter (code 10) ends font mode, keeping the letters
  EXPECT_TRUE(LetterSlotsFree());
  EXPECT_EQ(ed.Trimmed(2), "A A B");
}

TEST(FontMode, TheMarginsDialogMarksTheFontChangedOnlyForANewValue) {
  EditorHarness ed;
  ed.Start({}, {}, OneCellGlyphs);
  ed.Key(scan::AltN);
  ed.Key(scan::AltM);
  ed.Keys("\r\r");  // both values confirmed as they were
  ed.Keys("\x1b");
  EXPECT_FALSE(gFont.FontChanged);
  EXPECT_EQ(gFont.HorizontalMargin, 1);
  ed.Key(scan::AltM);
  ed.Keys("\r");
  ed.Key(scan::Del);
  ed.Keys("4\r");  // the vertical margin becomes 4
  ed.Key(scan::Del);
  ed.Keys("2\x1b");  // the horizontal edit is dropped by Esc
  EXPECT_TRUE(gFont.FontChanged);
  EXPECT_EQ(gFont.HorizontalMargin, 1);
  EXPECT_EQ(gFont.VerticalMargin, 4);
}

TEST(FontModeStatus, ShowsPositionOptionsAndFontName) {
  ResetFont();
  // Without a glyph the font name gives way to how to load one.
  EXPECT_EQ(FontModeStatusText(7, 123), "X:  7 Y: 123 T  Current font: none - ALT-L loads a font, ESC to leave.");
  ASSERT_TRUE(SetGlyph(gFont, 'A', 1, 1, 0, {MakeCell('A', 0x07)}));
  gFont.FontName = "BLOCKY";
  EXPECT_EQ(FontModeStatusText(7, 123), "X:  7 Y: 123 T  Current font: BLOCKY   CTRL-ENTER to exit, ESC to abort.");
  gFont.TransparentBlanks = false;
  gFont.KeepBackground = true;
  EXPECT_EQ(FontModeStatusText(80, 1), "X: 80 Y:   1  B Current font: BLOCKY   CTRL-ENTER to exit, ESC to abort.");
  ResetFont();
}

}  // namespace
