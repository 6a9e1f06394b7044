// The program's list of units: every module's state is in it once, and
// resetting through it puts the state back, the machine only when asked.
#include "editor/assembly/units.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "formats/write_order.h"
#include "editor/core/last_block.h"
#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "editor/core/pending_command.h"
#include "editor/core/typing.h"
#include "formats/music_buffer.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/screen_memory.h"
#include "tests/support/machine_fixture.h"

namespace fs = std::filesystem;

namespace {

// Process-wide, not per run: the signal handlers' restore record and the
// rescue copies they write, and the sound library with its device, which the
// terminal backend opens and closes.
const std::set<std::string> kNotUnits = {"gOpenTemps", "gRestore", "gRescueSlots", "gSdl", "gSpeaker"};

// The module-level state records defined in the program's source folders,
// with the file that defines each.
std::map<std::string, std::string> DefinedStates() {
  const std::regex definition(R"(^[A-Z][A-Za-z0-9]* (g[A-Z][A-Za-z0-9]*);)");
  std::map<std::string, std::string> found;
  for (const char* dir : {"platform", "common", "config", "formats", "editor", "cli", "cfgprog"}) {
    const fs::path root = fs::path(TXQ_SOURCE_DIR) / dir;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) continue;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
      if (e.path().extension() != ".cpp") continue;
      std::ifstream in(e.path());
      std::string line;
      std::smatch m;
      while (std::getline(in, line))
        if (std::regex_search(line, m, definition)) found[m[1]] = e.path().string();
    }
  }
  return found;
}

TEST(Units, EveryModuleStateIsInTheListOnce) {
  const std::map<std::string, std::string> defined = DefinedStates();
  ASSERT_FALSE(defined.empty());
  std::map<std::string, int> listed;
  for (const Unit& u : ProgramUnits()) {
    ASSERT_NE(u.reset, nullptr) << u.name;
    ++listed[u.name];
  }
  for (const auto& [name, file] : defined) {
    if (kNotUnits.count(name)) continue;
    EXPECT_EQ(listed[name], 1) << name << " (" << file << ") must be in its layer's list of units exactly once";
  }
  for (const auto& [name, count] : listed)
    EXPECT_TRUE(defined.count(name)) << name << " is listed but no longer defined";
}

class UnitsReset : public MachineTest {
 protected:
  // Changes a little of every layer's state.
  static void Disturb() {
    ASSERT_TRUE(AllocPage(1, 25, false));
    gMachine.heapSize = 1234;
    DeliverKey(PlainKey('k'));
    gScreen.rows = 50;
    gConsole.cursorX = 40;
    gEditor.TABSIZE = 77;
    gBlocks.LastBlock.left = 5;
    gMusic.MusicPresent = true;
    gWriteOrder.WriteOrder.push_back({1, 1});
    HandCommand(CommandId::Undo);
    gTyping.hasDeletedLine = true;
  }
  static void ExpectProgramFresh() {
    EXPECT_EQ(gConsole.cursorX, 1);
    EXPECT_EQ(gEditor.TABSIZE, EditorState{}.TABSIZE);
    EXPECT_EQ(gBlocks.LastBlock, BlockRect{});
    EXPECT_FALSE(gMusic.MusicPresent);
    EXPECT_TRUE(gWriteOrder.WriteOrder.empty());
    EXPECT_FALSE(HasPendingCommand());
    EXPECT_FALSE(gTyping.hasDeletedLine);
    EXPECT_TRUE(PageRec(1).Buffer.empty());
  }
};

TEST_F(UnitsReset, TheWholeListResetsMachineAndProgram) {
  Disturb();
  ResetUnits();
  EXPECT_EQ(gMachine.heapSize, Machine{}.heapSize);
  EXPECT_TRUE(gMachine.keyBytes.empty());
  EXPECT_EQ(gScreen.rows, 25);
  ExpectProgramFresh();
}

TEST_F(UnitsReset, AProgramStartingLeavesTheMachineAsItWasGiven) {
  Disturb();
  ResetProgramUnits();
  EXPECT_EQ(gMachine.heapSize, 1234);
  EXPECT_EQ(gMachine.keyBytes.size(), 1u);
  EXPECT_EQ(gScreen.rows, 50);
  ExpectProgramFresh();
  EXPECT_EQ(gConsole.winBottom, 50);  // the console's window follows the screen it was given
}

}  // namespace
