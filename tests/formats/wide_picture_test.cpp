// A picture whose record declares more than 80 columns: every reader wraps
// its lines at that width and keeps the first 80 columns in place.
#include <gtest/gtest.h>

#include <string>

#include "formats/sauce_record.h"
#include "formats/byte_source.h"
#include "formats/picture_formats.h"
#include "formats/picture_target.h"
#include "tests/formats/picture_text_support.h"

namespace {

TEST(WidePicture, LinesWrapAtTheDeclaredWidthAndKeepTheirFirst80Columns) {
  struct Case {
    PictureFormat format;
    uint8_t fileType;
    std::string bytes;
  };
  const std::string wide = std::string(80, 'a') + std::string(20, 'b');
  const Case cases[] = {
      {PictureFormat::Ansi, kSauceTypeAnsi, wide + "c\x1b[95Cd\r\n" + "e"},
      {PictureFormat::Ascii, kSauceTypeAscii, wide + "c" + std::string(94, ' ') + "d\r\ne"},
      {PictureFormat::Avatar, kSauceTypeAvatar, wide + "c\x19 \x5e" "d\r\ne"},
  };
  for (const Case& c : cases) {
    const PictureFormatEntry& format = FormatEntry(c.format);
    SCOPED_TRACE(format.name);
    PictureTarget t;
    StartTarget(t, 25, 7, 0);
    t.sauce.present = true;
    t.sauce.dataType = 1;
    t.sauce.fileType = c.fileType;
    t.sauce.tinfo1 = 100;
    ByteSource in = MemorySource(c.bytes.data(), c.bytes.size());
    format.read(in, t, ReadOptions{});
    EXPECT_EQ(LineText(t, 1), std::string(80, 'a'));
    EXPECT_EQ(LineText(t, 2), "c");  // "d" stood past column 80
    EXPECT_EQ(LineText(t, 3), "e");
    EXPECT_FALSE(t.cut);
  }
}

}  // namespace
