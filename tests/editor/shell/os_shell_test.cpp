// The OS shell on the headless machine: the shell really runs (a script
// named by COMSPEC), the display is handed over and taken back once, the
// unsaved pages are on disk before it starts, and the editor comes back as
// it was; a shell that cannot start is told in a box and the editor goes on.
#include "editor/shell/os_shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "common/screen_access.h"
#include "editor/core/page_store.h"
#include "platform/key_codes.h"
#include "tests/editor/core/menu_test_support.h"
#include "tests/support/editor_harness.h"

namespace fs = std::filesystem;

namespace {

using menutest::FirstDifferenceInRows;
using menutest::Snapshot;

class OsShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* v = getenv("COMSPEC")) saved_ = v;
  }
  void TearDown() override {
    if (saved_)
      setenv("COMSPEC", saved_->c_str(), 1);
    else
      unsetenv("COMSPEC");
  }
  // A script in the home directory, made the shell.
  std::string Shell(const std::string& body, mode_t mode = 0755) {
    const std::string path = ed_.home() + "/shell.sh";
    std::ofstream(path) << "#!/bin/sh\n" << body;
    chmod(path.c_str(), mode);
    setenv("COMSPEC", path.c_str(), 1);
    return path;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(ed_.home() + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  EditorHarness ed_;
  std::optional<std::string> saved_;
};

TEST_F(OsShellTest, TheShellRunsHereAfterTheRescueCopiesAndTheEditorComesBack) {
  fs::create_directory(ed_.home() + "/work");
  fs::current_path(ed_.home() + "/work");
  Shell("pwd > ../pwd.txt\nls \"$XDG_STATE_HOME/txq/rescue\" > ../rescue.txt\n");
  ed_.Start();
  ed_.Keys("abc");
  ed_.Keys(Ext(scan::Down));
  const std::vector<Cell> before = Snapshot();
  const int changes = gPages.Changes;
  const int x = ed_.CursorCol(), y = ed_.CursorRow();
  ASSERT_TRUE(ed_.Key(scan::AltZ));

  EXPECT_EQ(ed_.machine().suspends, 1);
  EXPECT_EQ(ed_.machine().resumes, 1);
  EXPECT_EQ(Read("pwd.txt"), fs::canonical(ed_.home() + "/work").string() + "\n");
  EXPECT_EQ(Read("rescue.txt"), "NONAME.page1.ans\n");  // written before the shell started
  EXPECT_EQ(FirstDifferenceInRows(before, Snapshot(), 1, 25), "");
  EXPECT_EQ(gPages.Changes, changes);
  EXPECT_EQ(ed_.CursorCol(), x);
  EXPECT_EQ(ed_.CursorRow(), y);
  // The editor goes on where it was.
  ed_.Keys("d");
  EXPECT_EQ(ed_.Trimmed(3), "   d");
}

TEST_F(OsShellTest, TheBannerSaysHowToComeBack) {
  Shell("exit 0\n");
  ed_.Start();
  ASSERT_TRUE(ed_.Key(scan::AltZ));
  const TextLines& banner = ed_.machine().lastBanner;
  ASSERT_EQ(banner.size(), 3u);
  EXPECT_TRUE(banner[0].empty());
  EXPECT_TRUE(banner[2].empty());
  std::string text;
  for (Cell c : banner[1]) text += static_cast<char>(CellChar(c));
  EXPECT_EQ(text, "Type EXIT to return to TXQ.");
  EXPECT_EQ(CellAttr(banner[1][0]), 0x0E);  // yellow
  EXPECT_EQ(CellAttr(banner[1][5]), 0x0D);  // EXIT in light magenta
  EXPECT_EQ(CellAttr(banner[1][9]), 0x0E);
}

TEST_F(OsShellTest, TheMenuItemRunsTheShellAndTheMenuStaysOpen) {
  Shell("echo ran > \"$TXQ/ran.txt\"\n");
  ed_.Start();
  ed_.Keys(Ext(scan::F10) + "FO");
  EXPECT_EQ(Read("ran.txt"), "ran\n");
  EXPECT_EQ(ed_.machine().suspends, 1);
  EXPECT_EQ(GetChar(2, 2), 201);  // the FILE menu's frame
}

// A shell that cannot start: a box in white on red says why, a key takes it
// away, and the editor goes on with the screen as it was.
TEST_F(OsShellTest, AShellThatCannotStartIsToldAndTheEditorGoesOn) {
  struct Case {
    const char* name;
    std::string comspec;
    std::string reason;
    int suspends;  // the display was handed over before the failure was known
  };
  fs::create_directory(ed_.home() + "/adir");
  std::ofstream(ed_.home() + "/words") << "no program\n";
  chmod((ed_.home() + "/words").c_str(), 0755);
  const Case cases[] = {
      {"missing", ed_.home() + "/nosuch", std::strerror(ENOENT), 0},
      {"directory", ed_.home() + "/adir", std::strerror(EISDIR), 0},
      {"not executable", Shell("exit 0\n", 0644), std::strerror(EACCES), 0},
      {"not a program", ed_.home() + "/words", std::strerror(ENOEXEC), 1},
  };
  ed_.Start();
  ed_.Keys("abc");
  int suspends = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setenv("COMSPEC", c.comspec.c_str(), 1);
    const std::vector<Cell> before = Snapshot();
    ASSERT_TRUE(ed_.Key(scan::AltZ));
    suspends += c.suspends;
    EXPECT_EQ(ed_.machine().suspends, suspends);
    EXPECT_EQ(ed_.machine().resumes, suspends);
    EXPECT_EQ(ed_.Text(6, 12, 14), " Cannot start ");
    EXPECT_EQ(ed_.Text(7, 13, static_cast<int>(c.reason.size()) + 15), c.reason + ". Press any key");
    EXPECT_EQ(GetAttr(6, 12), 0x4F);
    ed_.Keys(" ");
    EXPECT_EQ(FirstDifferenceInRows(before, Snapshot(), 1, 25), "");
  }
  ed_.Keys("d");
  EXPECT_EQ(ed_.Trimmed(2), "abcd");
}

TEST_F(OsShellTest, WithoutATerminalTheShellDoesNotRun) {
  Shell("echo ran > \"$TXQ/ran.txt\"\n");
  ed_.Start();
  ed_.machine().canRunShell = false;
  ASSERT_TRUE(ed_.Key(scan::AltZ));
  EXPECT_EQ(ed_.Text(7, 12, 32), "No terminal to run the shell in.");
  ed_.Keys(" ");
  EXPECT_EQ(ed_.machine().suspends, 0);
  EXPECT_FALSE(fs::exists(ed_.home() + "/ran.txt"));
}

}  // namespace
