// The "Saveoptions" popup: where it starts, what its rows show, the keys
// that tick the formats, the moves between fields, the file name field, and
// Esc putting the record back.
#include "editor/files/save_options_dialog.h"

#include <gtest/gtest.h>

#include "tests/formats/file_dialog_support.h"

namespace {

// Each test opens the dialog through Open, feeds keys with Keys, and then reads f_ and ok_, which
// the dialog body sets once SaveOptionsDialog returns; OnConfirm tells where the bar stands only
// from screen colours.
class SaveOptionsTest : public FileDialogTest {
 protected:
  // The dialog on f (FileInfoDefaults changed by edit) in mode.
  void Open(char mode, std::function<void(FileInfo&)> edit = {}) {
    // f_ is rebuilt inside the run, so each NewSession starts again from FileInfoDefaults, and the
    // edit is applied before the dialog first sees the record.
    Run([this, mode, edit] {
      f_ = FileInfoDefaults();
      if (edit) edit(f_);
      ok_ = SaveOptionsDialog(mode, f_);
    });
  }
  // Row r of the window (4,6)-(76,16).
  static std::string WinRow(int r, int n = 40) { return Text(4, 5 + r, n); }
  // The bar counts as on Confirm only if both cell 7 and cell 24 of row 16 have the menu
  // highlight. These are the first and last cells of "    Confirm Settings ", which runs from
  // column 4. The attribute is foreground plus 16 times background, so 15 on 1 gives 31.
  static bool OnConfirm() {
    return ScreenAttrAt(7, 16) == gEditor.MENUHIFG + 16 * gEditor.MENUHIBG &&
           ScreenAttrAt(24, 16) == gEditor.MENUHIFG + 16 * gEditor.MENUHIBG;
  }
  FileInfo f_;
  bool ok_ = false;
};

// A default record is named NONAME and is unconfirmed, so the dialog opens in the name field
// rather than on Confirm.
TEST_F(SaveOptionsTest, ShowsTheRowsAndStartsOnTheFileNameOfANonamePage) {
  Open('F');
  EXPECT_EQ(Text(5, 5, 15), "\xFE Saveoptions \xFE");
  EXPECT_EQ(WinRow(1, 20), " Filename...: NONAME");
  EXPECT_EQ(WinRow(2, 33), " Ansi Save..:.ANS     ON    - F5 ");
  EXPECT_EQ(WinRow(3, 33), " Ascii Save.:.ASC     OFF   - F6 ");
  EXPECT_EQ(WinRow(4, 33), " Avatar Save:.AVT     OFF   - F7 ");
  EXPECT_EQ(WinRow(5, 33), " COM Save...:.COM     OFF   - F8 ");
  EXPECT_EQ(WinRow(6, 27), " Extralines.: 1       (0-5)");
  EXPECT_EQ(WinRow(7, 33), " ClrScr.....:         CLEAR - F9 ");
  EXPECT_EQ(WinRow(8, 58), " Animation..:         OFF   - F10  No animation in memory ");
  EXPECT_EQ(WinRow(10, 33), " Other Save.:.        OFF   - F3 ");
  EXPECT_EQ(WinRow(11, 21), "    Confirm Settings ");
  // Column 18 follows the 14 cells of " Filename...: " starting at column 4. Row 6 is window row
  // 1, since WinRow adds 5.
  EXPECT_EQ(CursorX(), 18);
  EXPECT_EQ(CursorY(), 6);
  EXPECT_FALSE(OnConfirm());
  Keys("\x1b");
  ASSERT_TRUE(Ended());
  EXPECT_FALSE(ok_);
}

TEST_F(SaveOptionsTest, AConfirmedNameStartsOnConfirm) {
  Open('F', [](FileInfo& f) {
    f.Name = "PIC";
    f.NameUnconfirmed = false;
  });
  // Once the name is confirmed, the dialog starts on Confirm, so a single Enter ends it with ok_
  // set.
  EXPECT_TRUE(OnConfirm());
  Keys("\r");
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(ok_);
}

TEST_F(SaveOptionsTest, AnUnconfirmedNameStartsOnTheFileName) {
  Open('F', [](FileInfo& f) { f.Name = "PIC"; });  // NameUnconfirmed as after a load
  EXPECT_FALSE(OnConfirm());
  EXPECT_EQ(CursorY(), 6);
  Keys("\x1b");
}

TEST_F(SaveOptionsTest, KeysChangeTheOptions) {
  const std::string pgdn = Ext(scan::PgDn), up = Ext(scan::Up), down = Ext(scan::Down);
  struct Case {
    const char* name;
    char mode;
    std::string keys;  // typed on "Confirm Settings"
    std::function<void(FileInfo&)> expect;
  };
  // Each case starts on Confirm. The expected record is the defaults, plus the confirmed name,
  // plus the case's own changes, so any other field that changes fails the comparison. Extra lines
  // start at 1, so five presses of + would give 6 but stop at 5. "3-" sets 3 and then lowers it to
  // 2. F3 goes XBin, BIN, PCB, UTF-8 and then off, so five presses leave OtherSave at its default.
  const Case cases[] = {
      {"F5 F6 F7 tick the formats", 'F', Ext(scan::F5) + Ext(scan::F6) + Ext(scan::F7) + "\r",
       [](FileInfo& f) {
         f.SaveAnsi = false;
         f.SaveAscii = true;
         f.SaveAvatar = true;
       }},
      {"F8 ticks COM for a page", 'F', Ext(scan::F8) + "\r", [](FileInfo& f) { f.SaveCom = true; }},
      {"F8 never ticks COM for a block", 'B', Ext(scan::F8) + Ext(scan::F8) + "\r", [](FileInfo&) {}},
      {"F10 does nothing without an animation", 'F', Ext(scan::F10) + "\r", [](FileInfo&) {}},
      {"F9 runs CLEAR HOME NONE", 'F', Ext(scan::F9) + Ext(scan::F9) + "\r", [](FileInfo& f) { f.ClearScreen = 2; }},
      {"F3 steps to XBin", 'F', Ext(scan::F3) + "\r", [](FileInfo& f) { f.OtherSave = "xbin"; }},
      {"F3 steps on to UTF-8 ANSI", 'F', Ext(scan::F3) + Ext(scan::F3) + Ext(scan::F3) + Ext(scan::F3) + "\r",
       [](FileInfo& f) { f.OtherSave = "utf8"; }},
      {"F3 after the last is off again", 'F', std::string() + Ext(scan::F3) + Ext(scan::F3) + Ext(scan::F3) +
                                                  Ext(scan::F3) + Ext(scan::F3) + "\r",
       [](FileInfo&) {}},
      {"F3 works for a block too", 'B', Ext(scan::F3) + Ext(scan::F3) + "\r", [](FileInfo& f) { f.OtherSave = "bin"; }},
      {"letters on Confirm are not function keys", 'F', "?@A\r", [](FileInfo&) {}},
      // Up from Confirm passes over Animation and ClrScr to Extralines.
      {"extra lines: + and - within 0..5", 'F', up + "+++++\r" + pgdn + "\r", [](FileInfo& f) { f.ExtraLines = 5; }},
      {"extra lines: a digit sets", 'F', up + "3-\r" + pgdn + "\r", [](FileInfo& f) { f.ExtraLines = 2; }},
      {"extra lines: 0 and below", 'F', up + "0--" + down + "\r", [](FileInfo& f) { f.ExtraLines = 0; }},
      {"extensions are edited in their fields", 'F',
       // A full field moves on by itself, like Enter.
       Ext(scan::PgUp) + down + "TXT" + down + "BIN" + pgdn + "\r",
       [](FileInfo& f) {
         f.AnsiExt = "TXT";
         f.AvatarExt = "BIN";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh session for each case keeps one case's screen and keys out of the next.
    NewSession();
    auto confirmed = [](FileInfo& f) {
      f.Name = "PIC";
      f.NameUnconfirmed = false;
    };
    Open(c.mode, confirmed);
    Keys(c.keys);
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(ok_);
    FileInfo want = FileInfoDefaults();
    confirmed(want);
    c.expect(want);
    EXPECT_EQ(f_, want);
  }
}

// From the name field, five Enters pass the three extension fields and Extralines to reach
// Confirm. Down from Confirm wraps to the name on row 6, and Up wraps back.
TEST_F(SaveOptionsTest, EnterWalksEveryFieldAndWraps) {
  Open('F');
  // Name, the three extensions, Extralines, Confirm: six stops.
  for (int i = 0; i < 5; ++i) Keys("\r");
  EXPECT_TRUE(OnConfirm());
  Keys(Ext(scan::Down));  // past the last field to the first
  EXPECT_EQ(CursorY(), 6);
  Keys(Ext(scan::Up));  // and back
  EXPECT_TRUE(OnConfirm());
  Keys("\r");
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(ok_);
}

TEST_F(SaveOptionsTest, TheFileNameFieldSetsDirectoryNameAndAnsiExtension) {
  struct Case {
    std::string typed;
    std::string dir, name, ansiExt;
  };
  // A relative name is made absolute against the current directory, so the expected directory is
  // that path with a trailing slash.
  const std::string here = std::filesystem::current_path().string() + "/";
  const Case cases[] = {
      {"pic", here, "pic", "ANS"},
      {"Pic.Txt", here, "Pic", "Txt"},  // only the ANSI extension takes it
      {"/tmp/art/logo.ans", "/tmp/art/", "logo", "ans"},
      {"sub/pic", here + "sub/", "pic", "ANS"},  // made absolute
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    NewSession();
    Open('F');
    Keys(c.typed + "\r" + Ext(scan::PgDn) + "\r");
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(ok_);
    EXPECT_EQ(f_.Dir, c.dir);
    EXPECT_EQ(f_.Name, c.name);
    EXPECT_EQ(f_.AnsiExt, c.ansiExt);
    // Even a typed "Pic.Txt" leaves the ASCII extension at its default, which shows that only the
    // ANSI extension takes the typed one.
    EXPECT_EQ(f_.AsciiExt, "ASC");
  }
}

// Enter on a name that was not typed into keeps "old.pic" whole. It is not split at the dot, so
// AnsiExt stays "ANS".
TEST_F(SaveOptionsTest, AnUntouchedNameKeepsItsDots) {
  Open('F', [](FileInfo& f) {
    f.Dir = "/art/";
    f.Name = "old.pic";
  });
  EXPECT_EQ(WinRow(1, 26), " Filename...: /art/old.pic");
  Keys("\r" + Ext(scan::PgDn) + "\r");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(f_.Name, "old.pic");
  EXPECT_EQ(f_.AnsiExt, "ANS");
}

TEST_F(SaveOptionsTest, AnEmptyNameCannotBeConfirmed) {
  Open('F');
  // With the name empty, Confirm refuses to end the dialog and moves the cursor back to the name
  // row, until a name is typed.
  Keys("\x7F\r" + Ext(scan::PgDn) + "\r");  // Ctrl-Backspace empties the name
  EXPECT_FALSE(Ended());
  EXPECT_EQ(CursorY(), 6);  // back on the file name
  Keys("x\r" + Ext(scan::PgDn) + "\r");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(f_.Name, "x");
}

TEST_F(SaveOptionsTest, EscPutsTheRecordBack) {
  Open('F');
  // The typed name, the ASCII tick and the ClrScr change are all undone by Esc, so f_ compares
  // equal to the defaults.
  Keys("other.txt\r" + Ext(scan::F6) + Ext(scan::F9) + "\x1b");
  ASSERT_TRUE(Ended());
  EXPECT_FALSE(ok_);
  EXPECT_EQ(f_, FileInfoDefaults());
}

}  // namespace

namespace {

TEST_F(SaveOptionsTest, TheOtherFormatRowShowsItsExtension) {
  struct Case {
    const char* lastExt;  // of the file loaded
    int steps;            // F3 presses
    const char* row;
    const char* otherExt;
  };
  // The row shows the extension of the chosen format. If the loaded file's LastExt is "xb", the
  // first step to XBIN shows ".xb" and OtherExt takes "xb". Stepping on to BIN shows ".BIN" and
  // leaves OtherExt empty again.
  const Case cases[] = {
      {"", 1, " Other Save.:.XB      XBIN  - F3 ", ""},
      {"", 2, " Other Save.:.BIN     BIN   - F3 ", ""},
      {"", 3, " Other Save.:.PCB     PCB   - F3 ", ""},
      {"", 4, " Other Save.:.UTF8ANS UTF8  - F3 ", ""},
      {"xb", 1, " Other Save.:.xb      XBIN  - F3 ", "xb"},  // back into the file that was loaded
      {"xb", 2, " Other Save.:.BIN     BIN   - F3 ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.steps) + " after ." + c.lastExt);
    NewSession();
    Open('F', [&c](FileInfo& f) {
      f.Name = "PIC";
      f.NameUnconfirmed = false;
      // LastExt stands for the extension of the file that was loaded, and it is what the XBIN step
      // can carry into OtherExt.
      f.LastExt = c.lastExt;
    });
    for (int i = 0; i < c.steps; ++i) Keys(Ext(scan::F3));
    EXPECT_EQ(WinRow(10, 33), c.row);
    Keys("\r");
    ASSERT_TRUE(Ended());
    EXPECT_EQ(f_.OtherExt, c.otherExt);
  }
}

}  // namespace
