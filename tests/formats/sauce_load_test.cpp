// Pictures with a SAUCE record through the editor's own load and save: the
// record's bytes never become cells, the record stays with its page across
// page switches, and a save writes it back after the picture with the
// picture's size, file type and lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "editor/core/page_commands.h"
#include "editor/core/picture_meta.h"
#include "formats/ansi_reader.h"
#include "formats/ansi_writer.h"
#include "formats/ascii_writer.h"
#include "formats/avatar_writer.h"
#include "formats/format_detection.h"
#include "formats/sauce_record.h"
#include "editor/files/picture_loading.h"
#include "editor/files/picture_saving.h"
#include "platform/machine.h"
#include "tests/formats/picture_file_test.h"
#include "tests/formats/sauce_test_support.h"

namespace {

// Each test loads through the fixture's page and scratch directory; the record found on load lives
// in gPages.CurrentMeta.Sauce, which Kept returns.
class SauceLoadTest : public PictureFileTest {
 protected:
  // Loads bytes as PIC.<ext> the way the load dialog does: detection first.
  bool Load(const std::vector<uint8_t>& bytes, const std::string& ext = "ANS", std::string_view keys = "") {
    // The order matters. The file must exist before detection reads it, and the machine with its
    // typed keys must be in place before any notice waits for a key.
    WriteTestFile(PathWith(ext), AsString(bytes));
    gPages.CurrentFile = Record();
    gPages.CurrentFile.LastExt = ext;
    FreshMachine(keys);
    return DetectFormat();
  }
  // The first n characters of a line, blanks included, so a trailing blank can be checked.
  static std::string Row(int line, int n) {
    std::string s;
    for (int x = 1; x <= n; ++x) s += static_cast<char>(Ch(x, line));
    return s;
  }
  // Cells of the page that are not blanks.
  static int Marked() {
    // Counts over the whole page, Current().Lines lines of 80 columns each.
    int n = 0;
    for (int y = 1; y <= Current().Lines; ++y)
      for (int x = 1; x <= 80; ++x) n += Ch(x, y) != ' ';
    return n;
  }
  static const SauceRecord& Kept() { return gPages.CurrentMeta.Sauce; }
};

TEST_F(SauceLoadTest, EveryShapeOfTrailerLeavesThePictureAlone) {
  const auto picture = ByteVec(Esc("~[0;1;44mHi\r\n~[0mBye"));
  const auto record = RawRecord("Title", 0, 0);
  std::vector<uint8_t> withNuls = record;
  // The title field starts after "SAUCE" and the two version bytes, at offset 7, so offset 10 is
  // its fourth byte.
  withNuls[7 + 3] = 0;  // "Tit" then a NUL: the field ends there
  // The first 60 of the record's 128 bytes, too short to be taken as a record.
  const std::vector<uint8_t> cutRecord(record.begin(), record.begin() + 60);
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    bool present;
    const char* title;
    size_t comments;
    int marked;  // cells that are not blanks; the picture alone has 5
  };
  // A comment count of 3 with only one block keeps 1 comment. A count of 0 with a block present
  // still keeps its 2. A file size of 999999 does not stop the record from being found, and a file
  // that is the record alone leaves the page blank.
  const Case cases[] = {
      {"no record", picture, false, "", 0, 5},
      {"byte 26 and record", Join({picture, {26}, record}), true, "Title", 0, 5},
      {"record without byte 26", Join({picture, record}), true, "Title", 0, 5},
      {"comment block", Join({picture, {26}, CommentBlock({"one", "two"}), RawRecord("Title", 2, 0)}), true, "Title", 2, 5},
      {"comment count too high", Join({picture, {26}, CommentBlock({"one"}), RawRecord("Title", 3, 0)}), true, "Title", 1, 5},
      {"comment count zero", Join({picture, {26}, CommentBlock({"one", "two"}), record}), true, "Title", 2, 5},
      {"NULs in a field", Join({picture, {26}, withNuls}), true, "Tit", 0, 5},
      {"wrong file size", Join({picture, {26}, RawRecord("Title", 0, 0, 999999)}), true, "Title", 0, 5},
      {"record alone", record, true, "Title", 0, 0},
      {"byte 26 padded with NULs", Join({picture, {26, 0, 0, 0}, record}), true, "Title", 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Load(c.file));
    EXPECT_EQ(Row(1, 3), c.marked > 0 ? "Hi " : "   ");
    EXPECT_EQ(Kept().present, c.present);
    EXPECT_EQ(Kept().title, c.title);
    EXPECT_EQ(Kept().comments.size(), c.comments);
    EXPECT_EQ(Marked(), c.marked);
    // No case may ring the bell.
    EXPECT_EQ(machine_->bells, 0);
  }
  ASSERT_TRUE(Load(Join({picture, {26}, RawRecord("Title", 0, 0)})));
  EXPECT_EQ(Kept().author, "Artist");
  EXPECT_EQ(Kept().group, "Group");
  EXPECT_EQ(Kept().date, "20261216");
  EXPECT_EQ(Kept().fontName, "IBM VGA");

  // Without a whole record the byte 26 and what follows are picture, as in
  // any file.
  ASSERT_TRUE(Load(Join({picture, {26}})));
  EXPECT_EQ(Ch(4, 2), 26);
  EXPECT_FALSE(Kept().present);
  ASSERT_TRUE(Load(Join({picture, {26}, cutRecord})));
  EXPECT_EQ(Ch(4, 2), 26);
  EXPECT_EQ(Row(2, 9).substr(4), "SAUCE");
  EXPECT_FALSE(Kept().present);
}

TEST_F(SauceLoadTest, EachFormatAndDetectionStopBeforeTheRecord) {
  struct Case {
    const char* ext;
    std::string picture;
    std::string firstRow;
  };
  // The Avatar literal is split after each hex escape so that the next letter is not taken into
  // it. 0x16 0x01 0x1E sets the colour, and 0x19 '!' 3 repeats '!' three times, giving "Avt!!!".
  const Case cases[] = {
      {"ANS", Esc("~[1;33mAnsi"), "Ansi"},
      {"AVT", "\x16\x01\x1e" "Avt\x19" "!\x03", "Avt!!!"},
      {"ASC", "Plain text", "Plain text"},
  };
  // A record whose title holds the bytes that would make detection pick a
  // format, had it read the record.
  const auto record = RawRecord("\x1b[1m \x16\x01 \x19", 1, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ext);
    ASSERT_TRUE(Load(Join({ByteVec(c.picture), {26}, CommentBlock({"note"}), record}), c.ext));
    // Detection keeps the extension it was given, so the title's escape, 0x16 and 0x19 bytes never
    // reached it.
    EXPECT_EQ(gPages.CurrentFile.LastExt, c.ext);
    EXPECT_EQ(Row(1, static_cast<int>(c.firstRow.size()) + 1), c.firstRow + " ");
    // The non-blank cells are the first row's characters minus its blanks, so "Plain text" gives
    // 9.
    EXPECT_EQ(Marked(), static_cast<int>(c.firstRow.size() - std::count(c.firstRow.begin(), c.firstRow.end(), ' ')));
    EXPECT_TRUE(Kept().present);
    EXPECT_EQ(Kept().comments, std::vector<std::string>{"note"});
  }
}

TEST_F(SauceLoadTest, ASavedPageCarriesItsRecordBack) {
  struct Case {
    const char* name;
    std::string ext;
    std::function<FileResult(const FileInfo&)> write;
    uint8_t fileType;
  };
  const Case cases[] = {
      {"ANSI", "ANS", [](const FileInfo& f) { return WriteAnsiFile(1, 1, 80, 0, f, &gPages.CurrentMeta.Sauce); },
       kSauceTypeAnsi},
      {"Avatar", "AVT", [](const FileInfo& f) { return WriteAvatarFile(1, 1, 80, 0, f, &gPages.CurrentMeta.Sauce); },
       kSauceTypeAvatar},
      {"ASCII", "ASC", [](const FileInfo& f) { return WriteAsciiFile(1, 1, 80, 0, f, &gPages.CurrentMeta.Sauce); },
       kSauceTypeAscii},
  };
  // The picture is 29 bytes, but the record claims 7; it also carries two comments and the iCE
  // flag, and the save must write the true size back.
  const auto original = Join({ByteVec(Esc("~[0;1;44mHi\r\n~[0mThree\r\nlines")), {26},
                              CommentBlock({"first", "second"}), RawRecord("Round trip", 2, kSauceFlagIceColours, 7)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Load(original));
    const SauceRecord before = Kept();
    Put(2, 1, 'X', 0x0E);
    // The writers are given the extensions under which the test then reads the written file back.
    gPages.CurrentFile.AvatarExt = "AVT";
    gPages.CurrentFile.AsciiExt = "ASC";
    ASSERT_TRUE(c.write(gPages.CurrentFile).ok);

    const std::string written = ReadTestFile(PathWith(c.ext));
    const SauceScan scan = ScanSauce(reinterpret_cast<const uint8_t*>(written.data()), written.size());
    ASSERT_TRUE(scan.record.present);
    EXPECT_EQ(scan.record.fileSize, scan.pictureEnd);
    // Byte 26 comes directly after the picture's last byte.
    EXPECT_EQ(written[scan.pictureEnd], '\x1a');
    EXPECT_EQ(scan.record.dataType, 1);
    EXPECT_EQ(scan.record.fileType, c.fileType);
    // Width 80 and the 3 lines come from the area written, not from the loaded record.
    EXPECT_EQ(scan.record.tinfo1, 80);
    EXPECT_EQ(scan.record.tinfo2, 3);  // the lines written
    // Only the file size, the file type and the line count may change; copying the loaded values
    // into them lets the rest of the record be compared whole.
    SauceRecord same = scan.record;
    same.fileSize = before.fileSize;
    same.fileType = before.fileType;
    same.tinfo2 = before.tinfo2;
    EXPECT_EQ(same, before);  // title, author, group, date, comments, flags, font

    ASSERT_TRUE(Load(ByteVec(written), c.ext));
    EXPECT_EQ(Row(1, 3), "HX ");
    EXPECT_EQ(Row(2, 6), "Three ");
    EXPECT_EQ(Row(3, 6), "lines ");
    EXPECT_EQ(Kept().title, "Round trip");
    EXPECT_EQ(Kept().comments, before.comments);
    EXPECT_TRUE(Kept().IceColours());
  }
}

TEST_F(SauceLoadTest, ANewPageAndASwitchedOffRecordWriteNone) {
  // A page that was never loaded has no record, so its file holds no byte 26; a loaded record
  // switched off writes no SAUCE either.
  PutText(1, 1, "New", 0x0E);
  ASSERT_TRUE(WriteAnsiFile(1, 1, 80, 0, Info(), &gPages.CurrentMeta.Sauce).ok);
  EXPECT_EQ(ReadTestFile(PathOf()).find('\x1a'), std::string::npos);

  ASSERT_TRUE(Load(Join({ByteVec("Old"), {26}, RawRecord("T", 0, 0)})));
  gPages.CurrentMeta.Sauce.present = false;
  ASSERT_TRUE(WriteAnsiFile(1, 1, 80, 0, Info(), &gPages.CurrentMeta.Sauce).ok);
  EXPECT_EQ(ReadTestFile(PathOf()).find("SAUCE"), std::string::npos);
}

TEST_F(SauceLoadTest, EachPageKeepsItsOwnRecordAndMode) {
  // With two pages, the record's iCE flag switches the machine to 16 backgrounds on load. A newly
  // allocated page brings back blink and 8 backgrounds, and returning to page 1 restores both its
  // record and its mode.
  gPages.PageCount = 2;
  ASSERT_TRUE(Load(Join({ByteVec("One"), {26}, RawRecord("Page one", 0, kSauceFlagIceColours)})));
  EXPECT_TRUE(gMachine.iceColours);
  EXPECT_EQ(BackgroundCount(), 16);
  ASSERT_TRUE(AllocPage(2, 48, false));
  JumpPage('2');
  EXPECT_FALSE(Kept().present);
  EXPECT_FALSE(gMachine.iceColours);
  EXPECT_EQ(BackgroundCount(), 8);
  JumpPage('1');
  EXPECT_EQ(Kept().title, "Page one");
  EXPECT_TRUE(gMachine.iceColours);
}

}  // namespace
