// iCE colours: switched on by the record or by the stream, kept in the
// record, shown by the machine, and saved so that blanks that differ only in
// the bright half of their background keep it.
#include <gtest/gtest.h>

#include "editor/core/picture_meta.h"
#include "formats/ansi_reader.h"
#include "formats/ansi_writer.h"
#include "formats/sauce_record.h"
#include "editor/files/picture_loading.h"
#include "editor/files/picture_saving.h"
#include "platform/machine.h"
#include "tests/formats/picture_file_test.h"
#include "tests/formats/sauce_test_support.h"

namespace {

class IceColoursTest : public PictureFileTest {
 protected:
  bool Load(std::string_view bytes) {
    WriteTestFile(PathWith("ANS"), bytes);
    gPages.CurrentFile = Record();
    FreshMachine();
    return ReadAnsiFile();
  }
  static const SauceRecord& Kept() { return gPages.CurrentMeta.Sauce; }
};

TEST_F(IceColoursTest, TheRecordOrTheStreamSwitchesItOn) {
  const std::string flagged = AsString(Join({ByteVec("A"), {26}, RawRecord("T", 0, kSauceFlagIceColours)}));
  const std::string unflagged = AsString(Join({ByteVec("A"), {26}, RawRecord("T", 0, 0)}));
  struct Case {
    const char* name;
    std::string bytes;
    bool ice;
    bool record;
  };
  const Case cases[] = {
      {"plain", "A", false, false},
      {"record flag", flagged, true, true},
      {"record without the flag", unflagged, false, true},
      {"stream on", Esc("~[?33hA"), true, true},  // a fresh record keeps the mode
      {"stream on then off", Esc("~[?33h~[?33lA"), false, false},
      {"stream on, record without the flag", Esc("~[?33h") + unflagged, true, true},
      {"other private modes", Esc("~[?7h~[?25lA"), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Load(c.bytes));
    EXPECT_EQ(Ch(1, 1), 'A');  // the mode sequences end where they should
    EXPECT_EQ(Ch(2, 1), ' ');
    EXPECT_EQ(PageIceColours(), c.ice);
    EXPECT_EQ(gMachine.iceColours, c.ice);
    EXPECT_EQ(BackgroundCount(), c.ice ? 16 : 8);
    EXPECT_EQ(Kept().present, c.record);
  }
  ASSERT_TRUE(Load(Esc("~[?33hA")));
  EXPECT_EQ(Kept().date, SauceDateToday());
  EXPECT_EQ(Kept().title, "");
}

TEST_F(IceColoursTest, BlanksKeepTheBrightHalfOfTheirBackground) {
  // Blanks on blue and on bright blue (the blink bit) side by side, then a
  // character so that none of them are trailing.
  ASSERT_TRUE(Load(AsString(Join({ByteVec("A"), {26}, RawRecord("T", 0, kSauceFlagIceColours)}))));
  for (int x = 1; x <= 6; ++x) Put(x, 1, ' ', x <= 3 ? 0x1E : 0x9E);
  Put(7, 1, 'Z', 0x9E);
  for (int x = 1; x <= 4; ++x) Put(x, 2, ' ', 0xCE);  // bright red to the end of the line
  ASSERT_TRUE(WriteAnsiFile(1, 1, 80, 0, Info(), &gPages.CurrentMeta.Sauce).ok);
  ASSERT_TRUE(Load(ReadTestFile(PathOf())));
  for (int x = 1; x <= 7; ++x) EXPECT_EQ(AttrAt(x, 1), x <= 3 ? 0x1E : 0x9E) << x;
  for (int x = 1; x <= 4; ++x) EXPECT_EQ(AttrAt(x, 2) & 0xF0, 0xC0) << x;
}

}  // namespace
