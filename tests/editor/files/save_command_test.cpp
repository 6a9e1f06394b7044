// Save in the running editor: F2 on a new page asks for the name and writes
// the file, the next save starts on "Confirm Settings", a failed save keeps
// the old file and the changes, a completed one replaces the file whole, and
// the quit question saves on Y.
#include "editor/files/save_command.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "config/pick_list_file.h"
#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "formats/music_buffer.h"
#include "tests/formats/file_dialog_support.h"
#include "tests/formats/picture_file_test.h"

namespace {

namespace fs = std::filesystem;

class SaveCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/txq-save-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = std::string(pattern) + "/";
  }
  void TearDown() override {
    ed_.reset();
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }

  // The editor with "Hi" typed on its first line.
  void StartWithChange(std::function<void()> configure = {}) {
    ed_ = std::make_unique<EditorHarness>();
    ed_->Start({}, [configure] {
      ClearPickList();
      if (configure) configure();
    });
    ed_->Keys("Hi");
    ASSERT_EQ(gPages.Changes, 2);
  }
  // F2, then the name typed into the name field and the settings confirmed.
  void SaveAs(const std::string& path) { ed_->Keys(Ext(scan::F2) + path + "\r" + Ext(scan::PgDn) + "\r"); }
  // The same onto a file that exists, its replacement confirmed.
  void SaveOver(const std::string& path) {
    SaveAs(path);
    ed_->Keys("y");
  }
  bool OnConfirm() const { return ScreenAttrAt(7, 16) == gEditor.MENUHIFG + 16 * gEditor.MENUHIBG; }
  size_t FilesIn(const std::string& dir) const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}));
  }

  std::unique_ptr<EditorHarness> ed_;
  std::string dir_;
};

TEST_F(SaveCommandTest, ANewPageIsNamedThenConfirmed) {
  StartWithChange();
  ed_->Key(scan::F2);
  EXPECT_EQ(ed_->Text(5, 5, 15), "\xFE Saveoptions \xFE");
  EXPECT_EQ(ed_->Text(4, 6, 20), " Filename...: NONAME");
  EXPECT_FALSE(OnConfirm());
  ed_->Keys(dir_ + "pic\r" + Ext(scan::PgDn) + "\r");
  EXPECT_NE(ReadWholeFile(dir_ + "pic.ANS").find("Hi"), std::string::npos);
  EXPECT_EQ(gPages.Changes, 0);
  EXPECT_EQ(gPages.CurrentFile.Name, "pic");
  EXPECT_FALSE(gPages.CurrentFile.NameUnconfirmed);
  EXPECT_EQ(ed_->Text(1, 2, 2), "Hi");  // the view is back
  EXPECT_EQ(gPickList.PickList[0].Name, "pic");
  EXPECT_EQ(gPickList.PickList[0].LastExt, "ANS");  // the file written, for loading it again

  // The next save starts on "Confirm Settings".
  ed_->Keys("!");
  ed_->Key(scan::F2);
  EXPECT_TRUE(OnConfirm());
  ed_->Keys("\r");
  EXPECT_NE(ReadWholeFile(dir_ + "pic.ANS").find("Hi!"), std::string::npos);
  EXPECT_EQ(gPages.Changes, 0);
}

TEST_F(SaveCommandTest, ACompletedSaveReplacesTheFileWhole) {
  WriteWholeFile(dir_ + "pic.ANS", std::string(5000, 'O'));
  StartWithChange();
  SaveOver(dir_ + "pic");
  const std::string saved = ReadWholeFile(dir_ + "pic.ANS");
  EXPECT_EQ(saved.find('O'), std::string::npos);
  EXPECT_LT(saved.size(), 100u);
  EXPECT_EQ(FilesIn(dir_), 1u);  // no temporary file left beside it
}

TEST_F(SaveCommandTest, ASaveIntoAReadOnlyDirectoryFailsSafely) {
  WriteWholeFile(dir_ + "pic.ANS", "the old picture");
  StartWithChange();
  ReadOnlyDirectory readOnly(dir_);
  if (readOnly.Writable()) GTEST_SKIP() << "cannot make a directory read-only here";
  SaveOver(dir_ + "pic");
  EXPECT_EQ(ed_->Text(1, 25, 24), "Could not save pic.ANS: ");
  EXPECT_NE(ed_->Row(25).find("Press any key"), std::string::npos);
  EXPECT_EQ(gPages.Changes, 2);
  EXPECT_TRUE(gPages.CurrentFile.NameUnconfirmed);  // the next save asks for the name again
  EXPECT_EQ(gPickList.PickList[0].Name, "");
  ed_->Keys(" ");
  EXPECT_EQ(ed_->Text(16, 25, 1), "*");  // the status line still shows the page changed
  EXPECT_EQ(ReadWholeFile(dir_ + "pic.ANS"), "the old picture");
  EXPECT_EQ(FilesIn(dir_), 1u);
}

TEST_F(SaveCommandTest, ASaveOntoAFullDiskFailsSafely) {
  WriteWholeFile(dir_ + "pic.ANS", "the old picture");
  StartWithChange();
  // A page that takes more room than the "disk" has left.
  for (int i = 0; i < 20; ++i) ed_->Keys(std::string(79, 'a' + i) + Ext(scan::Down) + Ext(scan::Home));
  const int32_t changes = gPages.Changes;
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = {200, old.rlim_max};
  setrlimit(RLIMIT_FSIZE, &small);
  SaveOver(dir_ + "pic");
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(ed_->Text(1, 25, 24), "Could not save pic.ANS: ");
  ed_->Keys(" ");
  EXPECT_EQ(gPages.Changes, changes);
  // The page was not saved under the new name: it keeps its own.
  EXPECT_EQ(gPages.CurrentFile.Name, "NONAME");
  EXPECT_NE(gPages.CurrentFile.Dir, dir_);
  EXPECT_EQ(ReadWholeFile(dir_ + "pic.ANS"), "the old picture");
  EXPECT_EQ(FilesIn(dir_), 1u);
}

TEST_F(SaveCommandTest, SavingOverAnotherFileAsksFirst) {
  struct Case {
    const char* answer;
    bool replaced;
  };
  for (const Case& c : {Case{"y", true}, Case{"n", false}, Case{"\x1b", false}}) {
    SCOPED_TRACE(c.answer);
    WriteWholeFile(dir_ + "other.ANS", "another picture");
    StartWithChange();
    SaveAs(dir_ + "other");
    EXPECT_EQ(ed_->Text(1, 25, 43), "other.ANS exists already. Replace it? (Y/N)");
    ed_->Keys(c.answer);
    const std::string now = ReadWholeFile(dir_ + "other.ANS");
    if (c.replaced) {
      EXPECT_NE(now.find("Hi"), std::string::npos);
      EXPECT_EQ(gPages.Changes, 0);
      EXPECT_EQ(gPages.CurrentFile.Name, "other");
    } else {
      EXPECT_EQ(now, "another picture");
      EXPECT_EQ(gPages.Changes, 2);
      EXPECT_EQ(gPages.CurrentFile.Name, "NONAME");  // the next save does not go there either
    }
    // Saved once, the file is the page's own: the next save asks nothing.
    if (c.replaced) {
      ed_->Keys("!" + Ext(scan::F2) + "\r");
      EXPECT_NE(ReadWholeFile(dir_ + "other.ANS").find("Hi!"), std::string::npos);
    }
    ed_.reset();
  }
}

TEST_F(SaveCommandTest, OneFailedFormatKeepsThePageChanged) {
  // ANSI into the directory, ASCII onto a name held by a directory: the
  // ANSI file is written, but the page is not saved as asked.
  fs::create_directory(dir_ + "pic.ASC");
  StartWithChange([] { gEditor.SAVEASCII = true; });
  SaveAs(dir_ + "pic");
  EXPECT_EQ(ed_->Text(1, 25, 24), "Could not save pic.ASC: ");
  ed_->Keys(" ");
  EXPECT_TRUE(fs::exists(dir_ + "pic.ANS"));
  EXPECT_EQ(gPages.Changes, 2);
  EXPECT_EQ(gPages.CurrentFile.Name, "NONAME");
}

TEST_F(SaveCommandTest, NothingTickedSavesNothing) {
  StartWithChange([] { gEditor.SAVEANSI = false; });
  SaveAs(dir_ + "pic");
  EXPECT_EQ(ed_->Text(1, 25, 18), "Nothing was saved:");
  ed_->Keys(" ");
  EXPECT_EQ(gPages.Changes, 2);
  EXPECT_EQ(FilesIn(dir_), 0u);
}

TEST_F(SaveCommandTest, TheComProgramIsWrittenButCannotMakeThePageSaved) {
  // With or without the ANSI file beside it: the program is written from
  // the page; only a picture file resets the changes and enters the pick list.
  struct Case {
    bool ansi;
    int32_t changesAfter;
    const char* picked;
  };
  for (const Case& c : {Case{false, 2, ""}, Case{true, 0, "ANS"}}) {
    SCOPED_TRACE(c.ansi ? "ANSI and COM" : "COM alone");
    StartWithChange([&c] { gEditor.SAVEANSI = c.ansi; });
    ed_->Keys(Ext(scan::F2) + dir_ + "pic\r" + Ext(scan::PgDn) + Ext(scan::F8) + "\r");
    if (!c.ansi) {
      EXPECT_EQ(ed_->Text(1, 25, 42), "pic.COM written; the picture itself is not");
      ed_->Keys(" ");
    }
    const std::string program = ReadWholeFile(dir_ + "pic.COM");
    ASSERT_GT(program.size(), 25u + 160);
    EXPECT_EQ(static_cast<uint8_t>(program[20]), 80);  // one line of cells
    EXPECT_EQ(program[25], 'H');
    EXPECT_EQ(program[27], 'i');
    EXPECT_EQ(fs::exists(dir_ + "pic.ANS"), c.ansi);
    EXPECT_EQ(gPages.Changes, c.changesAfter);
    EXPECT_FALSE(gPages.CurrentFile.NameUnconfirmed);  // the next save starts on "Confirm Settings"
    EXPECT_EQ(gPickList.PickList[0].LastExt, c.picked);
    ed_.reset();
    fs::remove_all(dir_);
    fs::create_directory(dir_);
  }
}

TEST_F(SaveCommandTest, APageSavedOnlyAsAProgramIsNotDroppedAtQuit) {
  StartWithChange([] { gEditor.SAVEANSI = false; });
  ed_->Key(scan::AltX);
  ed_->Keys("y" + dir_ + "bye\r" + Ext(scan::PgDn) + Ext(scan::F8) + "\r");
  EXPECT_EQ(ed_->Text(1, 25, 42), "bye.COM written; the picture itself is not");
  ed_->Keys(" ");
  EXPECT_TRUE(fs::exists(dir_ + "bye.COM"));
  EXPECT_FALSE(ed_->session().Ended());
  EXPECT_EQ(gPages.Changes, 2);
  // Once the picture is saved too, the program alone makes nothing unsaved.
  ed_->Keys(Ext(scan::F2) + Ext(scan::F5) + "\r");
  EXPECT_EQ(gPages.Changes, 0);
  fs::remove(dir_ + "bye.COM");
  ed_->Keys(Ext(scan::F2) + Ext(scan::F5) + "\r!");
  EXPECT_TRUE(fs::exists(dir_ + "bye.COM"));
  EXPECT_EQ(ed_->Text(1, 2, 3), "Hi!");  // no notice waited for the key
}

TEST_F(SaveCommandTest, AComProgramOfThatNameIsNotReplacedUnasked) {
  WriteWholeFile(dir_ + "tool.COM", "someone's program");
  StartWithChange([] { gEditor.SAVEANSI = false; });
  ed_->Keys(Ext(scan::F2) + dir_ + "tool\r" + Ext(scan::PgDn) + Ext(scan::F8) + "\r");
  EXPECT_EQ(ed_->Text(1, 25, 42), "tool.COM exists already. Replace it? (Y/N)");
  ed_->Keys("n");
  EXPECT_EQ(ReadWholeFile(dir_ + "tool.COM"), "someone's program");
}

TEST_F(SaveCommandTest, AComProgramThatCannotBeWrittenFailsTheSave) {
  fs::create_directory(dir_ + "pic.COM");
  StartWithChange([] { gEditor.SAVEANSI = false; });
  ed_->Keys(Ext(scan::F2) + dir_ + "pic\r" + Ext(scan::PgDn) + Ext(scan::F8) + "\r");
  EXPECT_EQ(ed_->Text(1, 25, 24), "Could not save pic.COM: ");
  ed_->Keys(" ");
  EXPECT_TRUE(fs::is_directory(dir_ + "pic.COM"));
  EXPECT_TRUE(gPages.CurrentFile.NameUnconfirmed);
  EXPECT_EQ(gPages.Changes, 2);
}

TEST_F(SaveCommandTest, YAtTheQuitQuestionSaves) {
  StartWithChange();
  ed_->Key(scan::AltX);
  EXPECT_EQ(ed_->Text(1, 25, 46), "This file has been modified just about 2 times");
  ed_->Keys("y");
  EXPECT_EQ(ed_->Text(5, 5, 15), "\xFE Saveoptions \xFE");
  EXPECT_FALSE(ed_->session().Ended());
  ed_->Keys(dir_ + "bye\r" + Ext(scan::PgDn) + "\r");
  ASSERT_TRUE(ed_->session().Ended());
  EXPECT_EQ(ed_->Finish(), 0);
  EXPECT_NE(ReadWholeFile(dir_ + "bye.ANS").find("Hi"), std::string::npos);
}

TEST_F(SaveCommandTest, AFailedSaveAtTheQuitQuestionKeepsTheEditorRunning) {
  StartWithChange();
  ed_->Key(scan::AltX);
  ed_->Keys("y" + dir_ + "missing/bye\r" + Ext(scan::PgDn) + "\r");
  EXPECT_EQ(ed_->Text(1, 25, 24), "Could not save bye.ANS: ");
  ed_->Keys(" ");
  EXPECT_FALSE(ed_->session().Ended());
  EXPECT_EQ(gPages.Changes, 2);
}

// A page loaded from a file is saved under that file's own name, whatever
// the case of its extension: no second file beside it.
TEST_F(SaveCommandTest, ALoadedFileIsSavedUnderItsOwnName) {
  for (const char* name : {"tall.ans", "Tall.Ans", "tall.ANS"}) {
    SCOPED_TRACE(name);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    WriteWholeFile(dir_ + name, "old\r\n");
    ed_ = std::make_unique<EditorHarness>();
    ed_->Start({dir_ + name}, [] { ClearPickList(); });
    ASSERT_EQ(ed_->Text(1, 2, 3), "old");
    ed_->Keys("Hi");
    // The name field first (the name is not confirmed yet), then Confirm.
    ed_->Keys(Ext(scan::F2) + "\r" + Ext(scan::PgDn) + "\r");
    EXPECT_NE(ReadWholeFile(dir_ + name).find("Hi"), std::string::npos);
    EXPECT_EQ(FilesIn(dir_), 1u);
    EXPECT_EQ(gPages.Changes, 0);
    // A new name takes the extension as the settings spell it.
    ed_->Keys("!" + Ext(scan::F2) + Ext(scan::PgUp) + dir_ + "other\r" + Ext(scan::PgDn) + "\r");
    EXPECT_NE(ReadWholeFile(dir_ + "other.ANS").find("Hi!"), std::string::npos);
    EXPECT_EQ(FilesIn(dir_), 2u);
    ed_.reset();
  }
}

// F7, a few notes, Esc, F2: the tune is the page's content and is saved;
// loaded again, the page shows its marker and the tune is back.
TEST_F(SaveCommandTest, APageHoldingOnlyATuneSavesTheTune) {
  ed_ = std::make_unique<EditorHarness>();
  ed_->Start({}, [] { ClearPickList(); });
  ed_->Key(scan::F7);
  ed_->Keys("QWE\x1b");
  ASSERT_NE(gPages.Changes, 0);
  SaveAs(dir_ + "tune");
  const std::string saved = ReadWholeFile(dir_ + "tune.ANS");
  EXPECT_NE(saved.find("\x1b[MF"), std::string::npos) << saved;
  EXPECT_EQ(gPages.Changes, 0);
  ed_.reset();

  ed_ = std::make_unique<EditorHarness>();
  ed_->Start({dir_ + "tune.ANS"}, [] { ClearPickList(); });
  ed_->Keys(" ");  // past the music fanfare
  EXPECT_EQ(ed_->Text(1, 2, 9), "\xAF\xAFMUSIC\xAE\xAE");
  EXPECT_EQ(gMusic.notes.size(), 4u);  // the three notes and the pause it started with
}

}  // namespace
