/*
 * Tests ScanSauce, which splits a file's bytes into the picture and a trailing SAUCE record. The
 * trailers are built byte by byte with the support helpers, so they do not depend on the writer.
 * One test runs many trailer shapes through the scan. Another checks each field against
 * RawRecord's fixed layout. A third writes a trailer with SauceTrailer and scans it back: the
 * record must match, apart from the size, type and line fields the writer fills in.
 */
#include "formats/sauce_record.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/formats/sauce_test_support.h"

namespace {

TEST(SauceRecord, FindsWhereThePictureEndsInEveryShapeOfTrailer) {
  const auto picture = ByteVec("\x1b[0mHello\r\n");
  const auto record = RawRecord("T", 0, 0);
  // Only 60 of the 128 record bytes, so the file ends inside a record. With no record found, the
  // byte 26 and all 60 bytes stay picture: picture.size() + 61.
  const std::vector<uint8_t> cutRecord(record.begin(), record.begin() + 60);
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    bool present;
    size_t pictureEnd;
    size_t comments;
  };
  // A 26 ends the picture only when NULs or another 26 follow it up to the trailer. NULs before it
  // and a 26 followed by other bytes stay picture. The comments found follow the COMNT lines
  // actually present, not the record's count: a count of 3 over one line gives 1, and a count of 0
  // over two lines gives 2.
  const Case cases[] = {
      {"no record", picture, false, picture.size(), 0},
      {"byte 26 and record", Join({picture, {26}, RawRecord("T", 0, 0)}), true, picture.size(), 0},
      {"record without byte 26", Join({picture, RawRecord("T", 0, 0)}), true, picture.size(), 0},
      {"comments", Join({picture, {26}, CommentBlock({"one", "two"}), RawRecord("T", 2, 0)}), true, picture.size(), 2},
      {"comment count too high", Join({picture, {26}, CommentBlock({"one"}), RawRecord("T", 3, 0)}), true, picture.size(), 1},
      {"comment count zero", Join({picture, {26}, CommentBlock({"one", "two"}), RawRecord("T", 0, 0)}), true, picture.size(), 2},
      {"record alone", RawRecord("T", 0, 0), true, 0, 0},
      {"file ends inside a record", Join({picture, {26}, cutRecord}), false, picture.size() + 61, 0},
      {"byte 26 without record", Join({picture, {26}}), false, picture.size() + 1, 0},
      // The end mark padded up to the record: the first 26 of the padding ends the picture.
      {"byte 26 and NULs", Join({picture, {26, 0, 0, 0}, RawRecord("T", 0, 0)}), true, picture.size(), 0},
      {"byte 26 twice", Join({picture, {26, 26}, RawRecord("T", 0, 0)}), true, picture.size(), 0},
      {"NULs around byte 26", Join({picture, {0, 0, 26, 0, 26, 0}, RawRecord("T", 0, 0)}), true, picture.size() + 2, 0},
      {"byte 26 and NULs before comments",
       Join({picture, {26, 0, 0}, CommentBlock({"one"}), RawRecord("T", 1, 0)}), true, picture.size(), 1},
      {"NULs without byte 26 are picture", Join({picture, {0, 0}, RawRecord("T", 0, 0)}), true, picture.size() + 2, 0},
      {"byte 26 inside the picture stays", Join({picture, {26, 'x', 0}, RawRecord("T", 0, 0)}), true,
       picture.size() + 3, 0},
  };
  for (const Case& c : cases) {
    // Each file is scanned whole, and the name is streamed into every failed check so the case can
    // be found.
    SauceScan scan = ScanSauce(c.file.data(), c.file.size());
    EXPECT_EQ(scan.record.present, c.present) << c.name;
    EXPECT_EQ(scan.pictureEnd, c.pictureEnd) << c.name;
    EXPECT_EQ(scan.record.comments.size(), c.comments) << c.name;
  }
}

// The size field says 999999 for a file of a few bytes; the scan keeps it as written rather than
// checking it. Flags 0x03 include the bit IceColours tests.
TEST(SauceRecord, ReadsFieldsAndToleratesNulsAndAWrongSize) {
  auto file = Join({ByteVec("pic"), {26}, CommentBlock({"first comment"}), RawRecord("My Title", 1, 0x03, 999999)});
  SauceRecord r = ScanSauce(file.data(), file.size()).record;
  EXPECT_EQ(r.title, "My Title");
  EXPECT_EQ(r.author, "Artist");
  EXPECT_EQ(r.group, "Group");
  EXPECT_EQ(r.date, "20261216");
  EXPECT_EQ(r.fileSize, 999999u);
  EXPECT_EQ(r.tinfo1, 80);
  EXPECT_EQ(r.tinfo2, 25);
  EXPECT_TRUE(r.IceColours());
  EXPECT_EQ(r.fontName, "IBM VGA");
  ASSERT_EQ(r.comments.size(), 1u);
  EXPECT_EQ(r.comments[0], "first comment");
}

TEST(SauceRecord, TrailerRoundTripsWithTheSizeAndLinesOfTheWrittenPicture) {
  SauceRecord r;
  r.present = true;
  r.title = "Title";
  r.author = "Me";
  r.group = "Us";
  r.date = "20261216";
  r.flags = kSauceFlagIceColours;
  r.fontName = "IBM VGA";
  r.comments = {"c1", "c2"};
  auto picture = ByteVec("abc\r\n");
  // The writer is given the picture's size, the Avatar type and 30 lines, and fills these into the
  // record itself.
  auto trailer = SauceTrailer(r, static_cast<uint32_t>(picture.size()), kSauceTypeAvatar, 30);
  // One byte 26, the five-byte COMNT tag, two 64-byte comment lines and the record: 1 + 5 + 128 +
  // kSauceSize.
  EXPECT_EQ(trailer.size(), 1 + 5 + 2 * 64 + kSauceSize);
  auto file = Join({picture, trailer});
  SauceScan scan = ScanSauce(file.data(), file.size());
  EXPECT_EQ(scan.pictureEnd, picture.size());
  SauceRecord back = scan.record;
  EXPECT_EQ(back.fileSize, picture.size());
  EXPECT_EQ(back.fileType, kSauceTypeAvatar);
  // The data type and TInfo1 80 are set by the writer, not taken from r.
  EXPECT_EQ(back.dataType, 1);
  EXPECT_EQ(back.tinfo1, 80);
  EXPECT_EQ(back.tinfo2, 30);
  // The fields the writer overrode are copied back, so that the comparison covers every field r
  // set.
  back.fileSize = r.fileSize;
  back.fileType = r.fileType;
  back.tinfo2 = r.tinfo2;
  EXPECT_EQ(back, r);
}

}  // namespace
