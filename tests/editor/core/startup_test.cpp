// Start-up and shutdown: the intro and end screens, the warning for a
// missing screen file, page 1 without enough memory, the picture named on
// the command line, and the way back to the start directory.
#include "editor/core/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "editor/core/command_line.h"
#include "common/editor_state.h"
#include "common/home_dir.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"
#include "editor/core/screen_file.h"
#include "platform/machine.h"
#include "tests/support/editor_harness.h"
#include "tests/support/machine_fixture.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadStartupBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The cells of a screen file's row (1-based) as they must appear on the screen.
Cell FileCell(const std::vector<uint8_t>& file, int row, int col) {
  size_t i = 4 + 2 * (static_cast<size_t>(row - 1) * 80 + (col - 1));
  return MakeCell(file[i], file[i + 1]);
}

class ScreenFileTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    char tmpl[] = "/tmp/txq-screen-XXXXXX";
    dir = mkdtemp(tmpl);
    gEditor = EditorState{};
    gStartup.HomeDir = dir + "/";
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string dir;
};

TEST_F(ScreenFileTest, CopiesTheCellsAfterTheHeader) {
  const std::vector<uint8_t> intro = ReadStartupBytes(std::string(TXQ_SOURCE_DIR) + "/data/TxqIntro.bin");
  ASSERT_EQ(intro.size(), 4u + 23 * 80 * 2);
  fs::copy_file(std::string(TXQ_SOURCE_DIR) + "/data/TxqIntro.bin", dir + "/TxqIntro.bin");
  PutText(1, 25, "status");
  EXPECT_TRUE(ShowScreenFile("TxqIntro", 2));
  for (int row = 1; row <= 23; ++row)
    for (int col = 1; col <= 80; ++col) ASSERT_EQ(*ScreenCellPtr(col, row + 1), FileCell(intro, row, col)) << row << "," << col;
  EXPECT_EQ(ScreenText(1, 25, 6), "status");  // 23 rows from row 2 end above the status row
}

TEST_F(ScreenFileTest, ShortAndLongFiles) {
  WriteBytes(dir + "/tiny.bin", {1, 2, 3, 4});
  PutText(1, 1, "kept");
  EXPECT_TRUE(ShowScreenFile("tiny", 1));
  EXPECT_EQ(ScreenText(1, 1, 4), "kept");
  // Larger than the screen: fills it from the start row and stops.
  std::vector<uint8_t> big(4 + 30 * 160, 0);
  for (size_t i = 4; i < big.size(); i += 2) {
    big[i] = 'A' + static_cast<uint8_t>((i - 4) / 160 % 26);
    big[i + 1] = 0x1E;
  }
  big.push_back('Z');  // an odd byte at the end is ignored
  WriteBytes(dir + "/big.bin", big);
  EXPECT_TRUE(ShowScreenFile("big", 20));
  EXPECT_EQ(ScreenText(1, 20, 3), "AAA");
  EXPECT_EQ(ScreenText(80, 25, 1), "F");
  EXPECT_EQ(ScreenAttrAt(80, 25), 0x1E);
}

TEST_F(ScreenFileTest, EndlessAndUnreadableFiles) {
  // A device that never ends is read only as far as a screen can show.
  fs::create_symlink("/dev/zero", dir + "/endless.bin");
  PutText(1, 1, "kept");
  EXPECT_TRUE(ShowScreenFile("endless", 2));
  EXPECT_EQ(ScreenText(1, 1, 4), "kept");
  EXPECT_EQ(*ScreenCellPtr(1, 2), MakeCell(0, 0));
  // A directory of that name is no screen: it counts as missing.
  fs::create_directory(dir + "/folder.bin");
  HeadlessBackend machine;
  machine.CloseScript();
  SetBackend(&machine);
  EXPECT_FALSE(ShowScreenFile("folder", 2));
  SetBackend(nullptr);
}

// Catches the screen while the warning's pause runs.
class WatchingMachine : public HeadlessBackend {
 public:
  void Sleep(int ms) override {
    if (ms >= 1000 && popupRow.empty()) {
      popupTop = ScreenRowText(5);
      popupRow = ScreenRowText(6);
    }
    HeadlessBackend::Sleep(ms);
  }
  std::string popupTop, popupRow;
};

TEST_F(ScreenFileTest, AMissingFileIsReportedWithAWarningSound) {
  WatchingMachine machine;
  machine.CloseScript();
  SetBackend(&machine);
  PutText(12, 6, "under the popup");
  EXPECT_FALSE(ShowScreenFile("TxqIntro", 2));
  SetBackend(nullptr);
  EXPECT_EQ(machine.popupTop.substr(9, 13), "\xC9\xCD\xFE WARNING \xFE");
  EXPECT_EQ(machine.popupRow.substr(11, 40), "File missing! Couldn't find TxqIntro.bin");
  // Three rounds of 255 sweeps from 2k - j + 440 Hz, k = 255 down to 50, then silence.
  ASSERT_EQ(machine.tones.size(), 3u * 255 * 206 + 1);
  EXPECT_EQ(machine.tones[0], 2 * 255 - 1 + 440);
  EXPECT_EQ(machine.tones[205], 2 * 50 - 1 + 440);
  EXPECT_EQ(machine.tones[206], 2 * 255 - 2 + 440);
  EXPECT_EQ(machine.tones.back(), 0);
  EXPECT_EQ(ScreenText(12, 6, 15), "under the popup");  // the popup is closed again
}

TEST(Startup, TheIntroShowsAndTheEditorGoesOnWithoutIt) {
  EditorHarness ed;
  ed.RemoveIntro();
  ed.Start();
  EXPECT_FALSE(ed.machine().tones.empty());  // the warning sounded
  EXPECT_EQ(ed.Trimmed(2), "");              // no popup left over
  ed.Keys("still here");
  EXPECT_EQ(ed.Trimmed(2), "still here");
}

TEST(Startup, NotEnoughMemoryForPageOneEndsTheProgram) {
  EditorHarness ed;
  gMachine.heapSize = 50000;
  ed.Start();
  EXPECT_EQ(ed.Text(12, 4, 14), "\xFE TROUBLE!!! \xFE");
  EXPECT_EQ(ed.Text(16, 6, 49), "There was not enough memory to allocate the page.");
  EXPECT_EQ(ed.Text(22, 7, 38), "The program will selfterminate... NOW!");
  EXPECT_EQ(ed.Text(32, 9, 13), "Press any key");
  EXPECT_EQ(ed.machine().bells, 1);
  EXPECT_FALSE(ed.Keys("x"));
  EXPECT_EQ(ed.Finish(), 0);
  EXPECT_EQ(ed.Trimmed(6), "");
}

TEST(Startup, QuittingShowsTheEndScreenAndReturnsToTheStartDirectory) {
  EditorHarness ed;
  char tmpl[] = "/tmp/txq-pics-XXXXXX";
  const std::string pics = mkdtemp(tmpl);
  const std::string start = CurrentDirectory();
  fs::create_directory(pics + "/sub");
  std::ofstream(pics + "/sub/pic.ans") << "Hi";
  static std::string ansiDir;
  ansiDir = pics;
  // DEFAULTANSIDIR is entered first, then the directory of the picture.
  ed.Start({pics + "/sub/pic.ans"}, [] { gEditor.DEFAULTANSIDIR = ansiDir; });
  EXPECT_EQ(CurrentDirectory(), pics + "/sub/");
  EXPECT_FALSE(ed.Key(scan::AltX));
  EXPECT_EQ(ed.Finish(), 0);
  EXPECT_EQ(CurrentDirectory(), start);
  const std::vector<uint8_t> intro = ReadStartupBytes(ed.home() + "/TxqIntro.bin");
  EXPECT_EQ(*ScreenCellPtr(40, 1), FileCell(intro, 1, 40));
  EXPECT_EQ(*ScreenCellPtr(40, 23), FileCell(intro, 23, 40));
  EXPECT_EQ(CursorY(), 24);
  fs::remove_all(pics);
}

TEST(CommandLine, OptionsAndPaths) {
  struct Case {
    const char* arg;
    bool option;
  };
  const Case cases[] = {
      {"/IMPORT=my.cfg", true}, {"/import=/etc/txq.cfg", true}, {"/X", true},        {"/", false},
      {"/tmp", false},           {"/home/u/pic.ans", false},   {"pic.ans", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOptionArgument(c.arg), c.option) << c.arg;
}

TEST(CommandLine, SplitsThePictureIntoDirectoryNameAndExtension) {
  gEditor = EditorState{};
  struct Case {
    std::vector<std::string> args;
    int loadMode;
    bool present;
    std::string dir, name, lastExt, ansiExt, asciiExt;
  };
  const Case cases[] = {
      {{"Pic.Ans"}, 3, true, "/start/", "Pic", "Ans", "ANS", "ASC"},
      {{"/IMPORT=x.cfg", "sub/dir/pic.asc"}, 2, true, "/start/sub/dir/", "pic", "asc", "ANS", "asc"},
      {{"/abs/path/logo.ans"}, 0, true, "/abs/path/", "logo", "ans", "ans", "ASC"},
      {{"noext"}, 3, true, "/start/", "noext", "", "ANS", "ASC"},
      {{"pic."}, 3, true, "/start/", "pic", "", "ANS", "ASC"},
      {{"/IMPORT=x.cfg"}, 3, false, "", "", "", "", ""},
      {{}, 3, false, "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    gEditor.LOADMODE = c.loadMode;
    std::optional<FileInfo> r = CommandLineRequest(c.args, "/start/");
    ASSERT_EQ(r.has_value(), c.present) << (c.args.empty() ? "" : c.args.back());
    if (!r) continue;
    EXPECT_EQ(r->Dir, c.dir);
    EXPECT_EQ(r->Name, c.name);
    EXPECT_EQ(r->LastExt, c.lastExt);
    EXPECT_EQ(r->AnsiExt, c.ansiExt);
    EXPECT_EQ(r->AsciiExt, c.asciiExt);
    EXPECT_TRUE(r->NameUnconfirmed);
  }
}

}  // namespace
