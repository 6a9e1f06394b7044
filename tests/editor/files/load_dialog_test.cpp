// Load: the "Load File" popup and the name it makes of what is typed, the
// load itself with its error box, and the question before a changed page
// is replaced.
#include "editor/files/load_dialog.h"

#include <gtest/gtest.h>

#include "config/pick_list_file.h"
#include "common/home_dir.h"
#include "editor/files/load_file.h"
#include "tests/formats/file_dialog_support.h"
#include "editor/files/directory_browser.h"

namespace {

// Dialog passes a set-up function to Run that sets LOADMODE. LoadFileDialog's result goes into
// ok_, and the file record it fills goes into request_.
class LoadDialogTest : public FileDialogTest {
 protected:
  void Dialog(int loadMode) {
    Run([this] { ok_ = LoadFileDialog(request_); }, [loadMode] { gEditor.LOADMODE = loadMode; });
  }
  FileInfo request_;
  bool ok_ = false;
};

TEST_F(LoadDialogTest, ANameWithoutExtensionGetsTheLoadModes) {
  struct Case {
    int mode;
    const char* typed;
    // Each load mode puts the default extension in a different FileInfo field: mode 0 in AnsiExt,
    // 1 in AvatarExt, 2 in AsciiExt and 3 in LastExt. The member pointer picks the field that the
    // case checks.
    std::string FileInfo::*field;
    const char* name;
    const char* ext;
  };
  const Case cases[] = {
      {0, "PIC", &FileInfo::AnsiExt, "PIC", "ANS"},
      {0, "pic", &FileInfo::AnsiExt, "pic", "ANS"},  // the name keeps its case
      {1, "pic", &FileInfo::AvatarExt, "pic", "AVT"},
      {2, "pic", &FileInfo::AsciiExt, "pic", "ASC"},
      {0, "pic.txt", &FileInfo::AnsiExt, "pic", "txt"},
      {3, "pic.txt", &FileInfo::LastExt, "pic", "txt"},
      {0, "PIC.", &FileInfo::AnsiExt, "PIC", ""},  // a dot alone asks for no extension
  };
  // Each case opens a session of its own, so the popup and the record of one case cannot reach the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    NewSession();
    Dialog(c.mode);
    EXPECT_EQ(Text(7, 4, 13), "\xFE Load File \xFE");
    EXPECT_EQ(Text(7, 5, 5), "*.$$$");
    Keys(std::string(c.typed) + "\r");
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(ok_);
    EXPECT_EQ(request_.Dir, dir_);  // no directory typed: the current one
    EXPECT_EQ(request_.Name, c.name);
    EXPECT_EQ(request_.*c.field, c.ext);
    // Fields the dialog does not set keep the value from gEditor, so SaveAnsi equal to
    // gEditor.SAVEANSI shows that the record started fresh.
    EXPECT_EQ(request_.SaveAnsi, gEditor.SAVEANSI);  // otherwise a fresh record
  }
}

// In mode 3, a name without an extension is browsed with the mask "name.*". Because matching
// ignores case, both PIC.ANS and pic.asc are listed but other.ans is not. Two presses of Right
// move from "../" to pic.asc, and its extension goes into LastExt.
TEST_F(LoadDialogTest, AutomaticModeBrowsesTheNamesExtensions) {
  Touch("PIC.ANS");
  Touch("pic.asc");
  Touch("other.ans");
  Dialog(3);
  Keys("pic\r");
  EXPECT_EQ(gDirMask.DirMask, "pic.*");
  EXPECT_EQ(Text(10, 10, 42), "../           PIC.ANS       pic.asc       ");
  Keys(Ext(scan::Right) + Ext(scan::Right) + "\r");
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(ok_);
  EXPECT_EQ(request_.Name, "pic");
  EXPECT_EQ(request_.LastExt, "asc");
}

// A directory with no name makes the browser enter that directory with "*" plus mode 0's
// extension. Right moves past "../" to a.ans, and the extension keeps the file's lower case.
TEST_F(LoadDialogTest, ADirectoryAloneListsItsPictures) {
  MakeDir("art");
  Touch("art/a.ans");
  Dialog(0);
  Keys("art/\r");  // no name: everything in the load mode's extension
  EXPECT_EQ(gDirMask.DirMask, "*.ANS");
  EXPECT_EQ(CurrentDirectory(), dir_ + "art/");
  Keys(Ext(scan::Right) + "\r");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(request_.Dir, dir_ + "art/");
  EXPECT_EQ(request_.Name, "a");
  EXPECT_EQ(request_.AnsiExt, "ans");
}

// ok_ is set to true before the second run, so a false result shows that LoadFileDialog itself
// reported the cancel when the browser was left with Esc.
TEST_F(LoadDialogTest, EscAndAnEmptyChoiceCancel) {
  Dialog(0);
  Keys("\x1b");
  ASSERT_TRUE(Ended());
  EXPECT_FALSE(ok_);

  NewSession();
  ok_ = true;
  Dialog(0);
  Keys("*.ANS\r");  // the browser, left with Esc
  Keys("\x1b");
  ASSERT_TRUE(Ended());
  EXPECT_FALSE(ok_);
}

// Request starts from FileInfoDefaults with the test directory, and puts the extension in LastExt
// so that automatic mode finds the file.
class LoadFileTest : public FileDialogTest {
 protected:
  FileInfo Request(const std::string& name, const std::string& ext) const {
    FileInfo r = FileInfoDefaults();
    r.Dir = dir_;
    r.Name = name;
    r.LastExt = ext;
    return r;
  }
  bool loaded_ = false;
};

// The escape sequence only sets a colour, so "Hi" shows at the start of row 2. A successful load
// also resets Changes to 0 and puts the file at the head of the pick list.
TEST_F(LoadFileTest, LoadsInAutomaticModeAndTakesTheFile) {
  Touch("pic.ans", "\x1b[1;33mHi\r\n");
  Run([this] { loaded_ = LoadFile(Request("pic", "ans")); });
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(loaded_);
  EXPECT_EQ(Text(1, 2, 2), "Hi");
  EXPECT_EQ(gPages.CurrentFile.Name, "pic");
  EXPECT_EQ(gPages.CurrentFile.AnsiExt, "ans");
  EXPECT_TRUE(gPages.CurrentFile.NameUnconfirmed);
  EXPECT_EQ(gPages.Changes, 0);
  EXPECT_EQ(gPickList.PickList[0].Name, "pic");
  EXPECT_EQ(gPickList.PickList[0].LastExt, "ans");
}

TEST_F(LoadFileTest, AMissingDirectoryOrFileIsReportedAndThePageKept) {
  struct Case {
    const char* name;
    std::string dir, file, ext;
    const char* line7;
    std::string line9;
  };
  const Case cases[] = {
      {"missing directory", dir_ + "gone/", "pic", "ans", "Specified path does NOT exist:", dir_ + "gone/"},
      {"missing file", dir_, "nothing", "ans", "Specified file does NOT exist:", dir_ + "nothing.ans"},
      {"a directory is not a file", dir_, "sub", "", "Specified file does NOT exist:", dir_ + "sub"},
  };
  MakeDir("sub");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewSession();
    FileInfo r = Request(c.file, c.ext);
    r.Dir = c.dir;
    loaded_ = true;
    // The set-up puts a 'K' on the page and sets Changes to 3. After the error box is closed, both
    // must be unchanged and the file name must still be NONAME.
    Run([this, r] { loaded_ = LoadFile(r); },
        [] {
          PutPageCell(1, 1, 1, MakeCell('K', 0x07));
          ShowPage(1);
          gPages.Changes = 3;
        });
    EXPECT_EQ(Text(8, 6, 17), "\xFE ERROR IN LOAD \xFE");
    EXPECT_EQ(Text(16, 7, 30), c.line7);
    EXPECT_EQ(Text(8, 9, static_cast<int>(c.line9.size())), c.line9);
    EXPECT_EQ(Text(37, 10, 17), "\xB5 Press any key \xC6");
    Keys("x");
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(loaded_);
    EXPECT_EQ(Text(1, 2, 1), "K");
    EXPECT_EQ(gPages.Changes, 3);
    EXPECT_EQ(gPages.CurrentFile.Name, "NONAME");
  }
}

// The page holds a change; the file on disk says "Hi".
class LoadCommandTest : public LoadFileTest {
 protected:
  // The question at row 25 quotes the change count that the set-up wrote into gPages.Changes.
  void Start() {
    Touch("pic.ans", "Hi\r\n");
    const FileInfo r = Request("pic", "ans");
    Run([this, r] { loaded_ = LoadCommand(r); },
        [] {
          PutPageCell(1, 1, 1, MakeCell('K', 0x07));
          ShowPage(1);
          gPages.Changes = 4;
        });
    EXPECT_EQ(Text(1, 25, 60), "This file has been modified just about 4 times, save? (Y/N) ");
  }
};

TEST_F(LoadCommandTest, EscCancelsTheLoad) {
  Start();
  Keys("\x1b");
  ASSERT_TRUE(Ended());
  EXPECT_FALSE(loaded_);
  EXPECT_EQ(Text(1, 2, 1), "K");
  EXPECT_EQ(gPages.Changes, 4);
}

TEST_F(LoadCommandTest, NLoadsAtOnce) {
  Start();
  Keys("n");
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(loaded_);
  EXPECT_EQ(Text(1, 2, 2), "Hi");
}

// Answering "y" opens the save options first. Esc there cancels the save, and the load with it.
TEST_F(LoadCommandTest, YWithACancelledSaveCancelsTheLoad) {
  Start();
  Keys("y");
  EXPECT_EQ(Text(5, 5, 15), "\xFE Saveoptions \xFE");
  Keys("\x1b");
  ASSERT_TRUE(Ended());
  EXPECT_FALSE(loaded_);
  EXPECT_EQ(Text(1, 2, 1), "K");
  EXPECT_EQ(gPages.Changes, 4);
}

// The page is NONAME, so the name is typed first. PgDn and Enter then finish the save, and
// kept.ANS must hold the 'K' from the old page before "Hi" is loaded.
TEST_F(LoadCommandTest, YSavesAndThenLoads) {
  Start();
  Keys("y");
  Keys("kept\r");  // the name field first: the page is NONAME
  Keys(Ext(scan::PgDn) + "\r");
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(loaded_);
  EXPECT_EQ(Text(1, 2, 2), "Hi");
  EXPECT_EQ(ReadWholeFile(dir_ + "kept.ANS").find('K') != std::string::npos, true);
}

}  // namespace
