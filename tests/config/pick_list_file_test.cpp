/*
 * Checks that the nine pick list slots survive a save to TXQ.PCK and a load back, and pins the
 * byte layout of one record. Each record is 365 bytes of length-prefixed strings in fixed-width
 * fields, followed by eight flag bytes. The tests also cover a missing file, a short file and a
 * length byte larger than its field.
 */
#include "config/pick_list_file.h"

#include <gtest/gtest.h>

#include "tests/config/config_fixture.h"

namespace {

class PickListFileTest : public ConfigTest {
 protected:
  // Gives each slot different values. Slot 8 fills Name and Dir to their full widths: "pic8" plus
  // 60 N makes 64, and "/home/art/" plus 244 d plus "/" makes 255.
  static FileInfo Sample(int i) {
    FileInfo f;
    f.Name = "pic" + std::to_string(i) + std::string(static_cast<size_t>(i == 8 ? 60 : 0), 'N');
    f.Dir = "/home/art/" + std::string(static_cast<size_t>(i == 8 ? 244 : i), 'd') + "/";
    f.AnsiExt = "ans";
    f.AsciiExt = "AsciiTxt";
    f.AvatarExt = "";
    f.LastExt = i % 2 ? "ans" : "asc";
    f.SaveAnsi = i % 2;
    f.SaveAscii = i % 3 == 0;
    f.SaveAvatar = true;
    f.SaveCom = i == 4;
    f.ExtraLines = static_cast<uint8_t>(i);
    f.ClearScreen = static_cast<uint8_t>(i % 3);
    f.NameUnconfirmed = i == 2;
    f.Animation = i == 5;
    return f;
  }
};

TEST_F(PickListFileTest, SavedListIsReadBackExactly) {
  for (int i = 0; i < 9; ++i) gPickList.PickList[static_cast<size_t>(i)] = Sample(i);
  ASSERT_EQ(gPickList.PickList[8].Name.size(), 64u);
  ASSERT_EQ(gPickList.PickList[8].Dir.size(), 255u);
  const PickListState saved = gPickList;
  ASSERT_TRUE(SavePickList());
  // Nine records of 365 bytes each: 9 * 365 = 3285.
  EXPECT_EQ(ReadFile("TXQ.PCK").size(), 3285u);
  ClearPickList();
  LoadPickList();
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(gPickList.PickList[i], saved.PickList[i]) << "slot " << i + 1;
}

TEST_F(PickListFileTest, RecordLayout) {
  gPickList.PickList[1] = Sample(1);
  ASSERT_TRUE(SavePickList());
  std::string bytes = ReadFile("TXQ.PCK");
  // Slot 1 takes bytes 0..364, so slot 2 starts at 365. Its fields are Name at 0 (1 + 64), Dir at
  // 65 (1 + 255), then four extensions of 1 + 8 at 321, 330, 339 and 348, and the flags from 357.
  const std::string r = bytes.substr(365, 365);  // slot 2
  EXPECT_EQ(r.substr(0, 5), std::string("\x04pic1", 5));
  EXPECT_EQ(r.substr(65, 13), "\x0C/home/art/d/");
  EXPECT_EQ(r.substr(321, 4), std::string("\x03" "ans"));
  EXPECT_EQ(r.substr(330, 9), std::string("\x08" "AsciiTxt"));
  EXPECT_EQ(r[339], '\0');
  EXPECT_EQ(r.substr(348, 4), std::string("\x03" "ans"));
  EXPECT_EQ(r.substr(357), std::string("\x01\x00\x01\x00\x01\x01\x00\x00", 8));
}

TEST_F(PickListFileTest, AMissingFileChangesNothingAndAShortOneEmptiesTheList) {
  gPickList.PickList[0] = Sample(3);
  LoadPickList();
  EXPECT_EQ(gPickList.PickList[0], Sample(3));

  // One byte short of a full file: the load resets every slot to the defaults with an empty Name
  // instead of keeping the old list.
  WriteFile("TXQ.PCK", std::string(3284, '\x02'));
  LoadPickList();
  FileInfo empty = FileInfoDefaults();
  empty.Name.clear();
  for (const FileInfo& f : gPickList.PickList) EXPECT_EQ(f, empty);
}

TEST_F(PickListFileTest, LengthBytesBeyondTheWidthReadAsTheFullWidth) {
  std::string record = EncodeFileInfo(Sample(1));
  // The Name field holds 64 bytes, so the length of 200 is cut to 64. Dir is still read from its
  // own fixed offset, unharmed.
  record[0] = static_cast<char>(200);  // Name holds at most 64
  FileInfo f = DecodeFileInfo(reinterpret_cast<const uint8_t*>(record.data()));
  EXPECT_EQ(f.Name.size(), 64u);
  EXPECT_EQ(f.Dir, Sample(1).Dir);
}

}  // namespace
