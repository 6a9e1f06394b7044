// The record row of the save options and the popup behind its F4: what the
// row shows, the fields typed into, the record and iCE switches, and what
// confirming or leaving with Esc does to the page's record.
#include "editor/files/sauce_dialog.h"

#include <gtest/gtest.h>

#include "editor/core/picture_meta.h"
#include "editor/files/save_options_dialog.h"
#include "platform/machine.h"
#include "tests/formats/file_dialog_support.h"

namespace {

class SauceDialogTest : public FileDialogTest {
 protected:
  // The save options of a page named PIC (starting on "Confirm Settings")
  // whose record is `record`.
  void Open(char mode, const SauceRecord& record) {
    Run(
        [this, mode] {
          f_ = FileInfoDefaults();
          f_.Name = "PIC";
          f_.NameUnconfirmed = false;
          ok_ = SaveOptionsDialog(mode, f_);
        },
        [record] { gPages.CurrentMeta.Sauce = record; });
  }
  static std::string WinRow(int r, int n) { return Text(4, 5 + r, n); }
  static const SauceRecord& Kept() { return gPages.CurrentMeta.Sauce; }
  static SauceRecord Titled(const std::string& title) {
    SauceRecord r;
    r.present = true;
    r.title = title;
    r.date = "19960101";
    return r;
  }
  FileInfo f_;
  bool ok_ = false;
};

TEST_F(SauceDialogTest, RowNineShowsTheRecordForAPageOnly) {
  Open('F', Titled("Old"));
  EXPECT_EQ(WinRow(9, 33), " Sauce......:         ON    - F4 ");
  Keys("\x1b");
  NewSession();
  Open('F', SauceRecord{});
  EXPECT_EQ(WinRow(9, 33), " Sauce......:         OFF   - F4 ");
  Keys("\x1b");
  NewSession();
  Open('B', Titled("Old"));
  EXPECT_EQ(WinRow(9, 33), std::string(33, ' '));
  Keys(Ext(scan::F4));  // nothing to edit for a block
  EXPECT_EQ(Text(13, 8, 9).find("Sauce"), std::string::npos);
  Keys("\x1b");
}

TEST_F(SauceDialogTest, FieldsAreTypedAndKeptWhenTheOptionsAreConfirmed) {
  Open('F', SauceRecord{});
  Keys(Ext(scan::F4));
  EXPECT_NE(Text(12, 8, 55).find("Sauce"), std::string::npos);
  EXPECT_EQ(Text(13, 9, 14), " Title......: ");
  EXPECT_EQ(Text(13, 12, 17), " iCE colours: OFF");
  EXPECT_EQ(Text(13, 13, 17), " Record.....: OFF");
  Keys("My art\rMe");
  EXPECT_EQ(Text(13, 13, 17), " Record.....: ON ");  // typing switched it on
  Keys(Ext(scan::F5));
  EXPECT_EQ(Text(13, 12, 17), " iCE colours: ON ");
  Keys("\rUs\r");
  EXPECT_EQ(WinRow(9, 33), " Sauce......:         ON    - F4 ");
  EXPECT_FALSE(Kept().present);  // nothing is kept before the options are confirmed
  Keys("\r");
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(ok_);
  EXPECT_TRUE(Kept().present);
  EXPECT_EQ(Kept().title, "My art");
  EXPECT_EQ(Kept().author, "Me");
  EXPECT_EQ(Kept().group, "Us");
  EXPECT_EQ(Kept().date, SauceDateToday());
  EXPECT_TRUE(Kept().IceColours());
  EXPECT_TRUE(gMachine.iceColours);
}

TEST_F(SauceDialogTest, EscPutsTheRecordBack) {
  // Esc in the popup.
  Open('F', Titled("Old"));
  Keys(Ext(scan::F4) + Ext(scan::F4) + Ext(scan::F5) + "\x1b");
  EXPECT_EQ(WinRow(9, 33), " Sauce......:         ON    - F4 ");
  Keys("\r");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(Kept(), Titled("Old"));

  // Esc in the save options after the popup kept its changes.
  NewSession();
  Open('F', Titled("Old"));
  Keys(Ext(scan::F4) + Ext(scan::F4) + "\r\r\r");
  EXPECT_EQ(WinRow(9, 33), " Sauce......:         OFF   - F4 ");
  Keys("\x1b");
  ASSERT_TRUE(Ended());
  EXPECT_FALSE(ok_);
  EXPECT_EQ(Kept(), Titled("Old"));

  // Switched off and confirmed, the record is kept but not written.
  NewSession();
  Open('F', Titled("Old"));
  Keys(Ext(scan::F4) + Ext(scan::F4) + "\r\r\r\r");
  ASSERT_TRUE(Ended());
  EXPECT_FALSE(Kept().present);
  EXPECT_EQ(Kept().title, "Old");
}

}  // namespace
