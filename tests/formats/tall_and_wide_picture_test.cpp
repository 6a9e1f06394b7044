// Pictures larger than a page in the running editor: a tall one makes the
// page grow, one that cannot be held whole is reported and its file is not
// replaced without a question, a wide one is reported and its save starts on
// the file name. The iCE indicator of the status line comes with a load too.
// A file longer than a load reads loads its first part, with a notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "editor/core/page_store.h"
#include "editor/core/picture_meta.h"
#include "formats/buffered_file.h"
#include "formats/sauce_record.h"
#include "platform/machine.h"
#include "tests/formats/ansi_test_support.h"
#include "tests/formats/sauce_test_support.h"
#include "tests/support/editor_harness.h"

namespace {

class BigPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/txq-big-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = std::string(pattern) + "/";
  }
  void TearDown() override {
    ed_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The editor started on file `name` holding bytes.
  void StartOn(const std::string& name, std::string_view bytes, std::function<void()> configure = {}) {
    WriteTestFile(dir_ + name, bytes);
    ed_ = std::make_unique<EditorHarness>();
    ed_->Start({dir_ + name}, configure);
  }
  static std::string PageText(int line, int n) {
    std::string s;
    for (int x = 1; x <= n; ++x) s += static_cast<char>(CellChar(GetPageCell(x, line, gPages.CurrentPage)));
    return s;
  }
  std::string Status() const { return ed_->Row(View().StatusRow); }
  bool OnConfirm() const { return ScreenAttrAt(7, 16) == gEditor.MENUHIFG + 16 * gEditor.MENUHIBG; }

  std::unique_ptr<EditorHarness> ed_;
  std::string dir_;
};

TEST_F(BigPictureTest, AHundredAndFiftyLinesLoadWholeInEveryFormat) {
  struct Case {
    const char* name;
    const char* lineStart;  // in front of each line's text
  };
  const Case cases[] = {
      {"TALL.ANS", "\x1b[1;33m"},
      {"TALL.AVT", "\x16\x01\x1e"},
      {"TALL.ASC", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    for (int i = 1; i <= 150; ++i) bytes += std::string(c.lineStart) + "Line " + std::to_string(i) + "\r\n";
    StartOn(c.name, bytes);
    EXPECT_EQ(Current().Lines, 150);
    EXPECT_EQ(PageText(1, 7), "Line 1 ");
    EXPECT_EQ(PageText(150, 9), "Line 150 ");
    EXPECT_TRUE(gPages.CurrentMeta.CutFrom.empty());
    EXPECT_EQ(Status().find("truncate"), std::string::npos);
    // The page can be scrolled to its last line.
    ed_->Key(scan::CtrlPgDn);
    EXPECT_EQ(ed_->Text(1, View().LastRow, 8), "Line 150");
    ed_.reset();
  }
}

TEST_F(BigPictureTest, ACutPictureIsNotSavedOverItsFileWithoutAQuestion) {
  std::string bytes;
  for (int i = 1; i <= 60; ++i) bytes += "Line " + std::to_string(i) + "\r\n";
  // Memory for the first page, not for a longer one.
  StartOn("CUT.ANS", bytes, [] { gMachine.heapSize = gMachine.heapUsed + 60000; });
  EXPECT_EQ(ed_->Text(1, View().StatusRow, 57), "File to big to fit screen, had to truncate. Press any key");
  ed_->Keys(" ");
  EXPECT_EQ(Current().Lines, 48);
  EXPECT_EQ(gPages.CurrentMeta.CutFrom, dir_ + "CUT.ANS");

  const std::string save = Ext(scan::F2) + "\r" + Ext(scan::PgDn) + "\r";
  ed_->Keys("x" + save);
  EXPECT_EQ(ed_->Trimmed(View().StatusRow), "CUT.ANS was cut when loaded; saving over it loses the rest. Save? (Y/N)");
  ed_->Keys("n");
  EXPECT_EQ(ReadTestFile(dir_ + "CUT.ANS"), bytes);  // untouched
  EXPECT_NE(gPages.Changes, 0);

  ed_->Keys(save + "y");
  EXPECT_NE(ReadTestFile(dir_ + "CUT.ANS"), bytes);
  EXPECT_EQ(gPages.Changes, 0);
  EXPECT_TRUE(gPages.CurrentMeta.CutFrom.empty());
  // Saved knowingly once, the file is the page's own now.
  ed_->Keys("y" + save);
  EXPECT_EQ(gPages.Changes, 0);
}

TEST_F(BigPictureTest, AFileLongerThanALoadReadsLoadsItsFirstPart) {
  // Colour changes enough to go past the limit, then text that is never read.
  std::string bytes = "\x1b[1;33mThe first part\r\n";
  while (bytes.size() <= kPictureReadLimit) bytes += "\x1b[0m";
  const size_t leftOut = bytes.size() - kPictureReadLimit + 12;
  bytes += "Never seen\r\n";
  StartOn("HUGE.ANS", bytes);
  EXPECT_EQ(ed_->Trimmed(View().StatusRow), "Only the first " + std::to_string(kPictureReadLimit) + " bytes are read; " + std::to_string(leftOut) +
                                                " bytes are left out. Press any key");
  ed_->Keys(" ");
  EXPECT_EQ(PageText(1, 14), "The first part");
  EXPECT_EQ(gPages.CurrentFile.Name, "HUGE");
  EXPECT_EQ(gPages.Changes, 0);
  // What was left out would be lost by saving over the file: the save asks.
  EXPECT_EQ(gPages.CurrentMeta.CutFrom, dir_ + "HUGE.ANS");
}

TEST_F(BigPictureTest, AWidePictureIsReportedAndItsSaveStartsOnTheName) {
  const std::string file = AsString(Join({ByteVec("Wide"), {26}, RawRecord("Wide", 0, 0, 4, 160)}));
  StartOn("WIDE.ANS", file);
  EXPECT_EQ(ed_->Trimmed(View().StatusRow), "WIDE.ANS is 160 columns wide; txq edits 80 columns. Press any key");
  ed_->Keys(" ");
  EXPECT_EQ(PageText(1, 5), "Wide ");
  gPages.CurrentFile.NameUnconfirmed = false;  // as though the name had been confirmed
  ed_->Key(scan::F2);
  EXPECT_FALSE(OnConfirm());
  EXPECT_EQ(ed_->CursorRow(), 6);  // the file name
  ed_->Keys("\x1b");
  EXPECT_EQ(ReadTestFile(dir_ + "WIDE.ANS"), file);
}

TEST_F(BigPictureTest, TheStatusLineShowsIceColours) {
  StartOn("ICE.ANS", AsString(Join({ByteVec("\x1b[5;44mB"), {26}, RawRecord("Ice", 0, kSauceFlagIceColours)})));
  EXPECT_NE(Status().find(" iCE #"), std::string::npos) << Status();
  EXPECT_TRUE(gMachine.iceColours);
  ed_->Keys(Ext(scan::F2) + "\x1b");
  ed_.reset();
  StartOn("PLAIN.ANS", "\x1b[5;44mB");
  EXPECT_EQ(Status().find("iCE"), std::string::npos) << Status();
  EXPECT_FALSE(gMachine.iceColours);
}

}  // namespace
