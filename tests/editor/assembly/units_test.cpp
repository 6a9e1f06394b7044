// The program's list of units: every module's state is in it once, and
// resetting through it puts the state back, the machine only when asked.
#include "editor/assembly/units.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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

namespace {

// Writable data that is not a program run's state: the signal handlers'
// restore record, the temporary files they remove and the rescue copies they
// write, the sound library with its device, which the terminal backend
// opens and closes, and whether a window is open for the way out at exit,
// belong to the process.
const std::set<std::string> kProcessWide = {"gOpenTemps", "gRestore", "gRescueSlots", "gSdl", "gSpeaker", "gWindowExit"};

// Function-local statics, each with why it is no run's state: tables built
// once from constant data on first use, a memo of a pure function, the
// quiet machine that stands in when no backend is attached, and the counter
// that makes temporary file names unique within the process.
const std::set<std::string> kOnceBuilt = {
    "Glyphs()::table",          "Rows()::rows",             "Utf8Glyphs()::glyphs",
    "CompiledSettingsLayout()::layout", "DetectPictureFormat()::claims", "MirrorLeftRight()::table",
    "MirrorUpDown()::table",    "ConfigFormPage()::pages",  "Cp437ForPictureChar()::table",
    "Cp437ForPictureChar()::direct", "Nearest()::seen",     "QuietMachine()::quiet",
    "SafeFileBegin()::counter",
};

// Constant tables that keep the name they are known by.
const std::set<std::string> kNamedTables = {"ColourNames"};

// A demangled name without "(anonymous namespace)::" and with every
// parameter list and ABI tag emptied: "Draw(char, X const&)::kClear" ->
// "Draw()::kClear", "Glyphs[abi:cxx11]()::table" -> "Glyphs()::table".
std::string PlainName(std::string name) {
  const std::string anon = "(anonymous namespace)::";
  for (size_t at; (at = name.find(anon)) != std::string::npos;) name.erase(at, anon.size());
  for (size_t at; (at = name.find("[abi:")) != std::string::npos;) name.erase(at, name.find(']', at) + 1 - at);
  std::string out;
  int depth = 0;
  for (char c : name) {
    if (c == '(') {
      if (depth++ == 0) out += '(';
    } else if (c == ')') {
      if (--depth == 0) out += ')';
    } else if (depth == 0) {
      out += c;
    }
  }
  return out;
}

// Compiler, library and sanitizer symbols: not the program's own.
bool SystemSymbol(const std::string& name) {
  for (const char* prefix : {"_", ".", "DW.ref.", "std::", "guard variable", "typeinfo", "vtable", "VTT", "__gnu",
                             "completed.", "data_start"})
    if (name.rfind(prefix, 0) == 0) return true;
  return name.find('@') != std::string::npos;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(" \n");
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// Whether an object file's section holds writable data: .data and .bss
// with their thread-local forms and the per-symbol sections of inline and
// template statics (".bss._ZN..."); .data.rel.ro is read-only once loaded.
bool WritableSection(const std::string& section) {
  if (section.rfind(".data.rel.ro", 0) == 0) return false;
  for (const char* prefix : {".data", ".bss", ".tdata", ".tbss"})
    if (section.rfind(prefix, 0) == 0) return true;
  return false;
}

// The writable data of the program's own object files (the layers'
// libraries and the two main files, not the C++ runtime linked beside
// them), demangled and plain.
std::set<std::string> WritableData(const std::vector<std::string>& objects) {
  std::set<std::string> found;
  std::string command = "nm -C --defined-only -f sysv";
  for (const std::string& o : objects) command += " '" + o + "'";
  command += " 2>/dev/null";
  FILE* nm = popen(command.c_str(), "r");
  if (!nm) return found;
  char line[4096];
  while (std::fgets(line, sizeof line, nm)) {
    // Name | Value | Class | Type | Size | Line | Section
    std::vector<std::string> fields;
    std::string text(line);
    for (size_t start = 0;;) {
      const size_t bar = text.find('|', start);
      fields.push_back(Trimmed(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    if (fields.size() != 7 || !WritableSection(fields[6])) continue;
    if (!SystemSymbol(fields[0])) found.insert(PlainName(fields[0]));
  }
  pclose(nm);
  return found;
}

std::map<std::string, int> ListedUnits() {
  std::map<std::string, int> listed;
  for (const Unit& u : ProgramUnits()) {
    EXPECT_NE(u.reset, nullptr) << u.name;
    ++listed[u.name];
  }
  return listed;
}

// Module state is a record named gName, listed once among the units; a
// constant table is named kName; anything else writable must be explained.
// The object files are checked, not the sources: every writable global
// however it is written (templates, initialisers, the main files).
TEST(Units, EveryStateOfThePrograms) {
  const std::string dir = TXQ_BINARY_DIR;
  std::vector<std::string> objects = {dir + "/CMakeFiles/txq.dir/apps/txq_main.cpp.o",
                                      dir + "/CMakeFiles/txqcfg.dir/apps/txqcfg_main.cpp.o"};
  for (const char* layer : {"platform", "common", "config", "formats", "editor", "tools", "cfgprog"})
    objects.push_back(dir + "/libtxq_" + layer + ".a");
  const std::set<std::string> data = WritableData(objects);
  ASSERT_FALSE(data.empty()) << "nm found nothing in the program's libraries under " << dir;
  const std::map<std::string, int> listed = ListedUnits();
  std::set<std::string> states;
  for (const std::string& name : data) {
    const bool state = name.size() > 1 && name[0] == 'g' && std::isupper(static_cast<unsigned char>(name[1])) &&
                       name.find("::") == std::string::npos;
    const bool table = name.size() > 1 && name[0] == 'k' && std::isupper(static_cast<unsigned char>(name[1]));
    const bool localTable = name.find("::k") != std::string::npos;
    if (state) {
      states.insert(name);
      if (kProcessWide.count(name)) continue;
      const auto it = listed.find(name);
      EXPECT_TRUE(it != listed.end() && it->second == 1)
          << name << " must be in its layer's list of units exactly once";
    } else {
      EXPECT_TRUE(table || localTable || kOnceBuilt.count(name) || kNamedTables.count(name))
          << name << " is writable data but neither a unit's gRecord nor a kTable: put it in a unit, or say in "
             "this test why it belongs to the process";
    }
  }
  for (const auto& [name, count] : listed)
    EXPECT_TRUE(states.count(name)) << name << " is listed among the units but no such data is defined";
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
