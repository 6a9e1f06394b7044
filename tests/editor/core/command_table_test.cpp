// The command table: every key and menu item names a command that is
// registered or deliberately not there yet, an item of a missing command
// does nothing, and RunCommand runs what is registered.
#include "editor/core/command_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/screen_access.h"
#include "editor/assembly/editor_commands.h"
#include "editor/core/editor_keys.h"
#include "editor/core/menu_runner.h"
#include "editor/core/menu_tables.h"
#include "editor/core/page_store.h"
#include "tests/editor/core/menu_test_support.h"

namespace {

using namespace menutest;

// The commands of subsystems that do not exist yet: keys and menu items name
// them already, and they do nothing until they are registered. (Every
// subsystem is there now.)
const std::vector<CommandId> kNotYetThere = {};

bool NotYetThere(CommandId id) { return std::find(kNotYetThere.begin(), kNotYetThere.end(), id) != kNotYetThere.end(); }

// The commands the menus name, with where: "FILE 3" is the third item of
// the first menu.
struct NamedCommand {
  CommandId id;
  std::string where;
};

std::vector<NamedCommand> MenuCommands() {
  std::vector<NamedCommand> out;
  auto add = [&out](const PullDownMenu& menu, const std::string& name) {
    for (int i = 1; i <= MenuItemCount(menu); ++i) {
      const ItemAction& a = menu.items[static_cast<size_t>(i - 1)].action;
      const std::string where = name + " " + std::to_string(i);
      if (a.kind != ActionKind::None) out.push_back({a.command, where});
      if (a.then != CommandId::None) out.push_back({a.then, where + " then"});
    }
  };
  for (int t = 0; t < kMenuTitleCount; ++t) add(kMenus[t], std::string(1, kMenuBarHotkeys[static_cast<size_t>(t)]));
  add(kLoadModeMenu, "LoadMode");
  add(kScreenSizeMenu, "ScreenSize");
  return out;
}

class CommandTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEditorCommands();
    ResetEditorKeys();
  }
  void TearDown() override { ResetCommandTable(); }
};

TEST_F(CommandTableTest, KeysAndMenuItemsNameRegisteredOrDeliberatelyMissingCommands) {
  std::vector<NamedCommand> named = MenuCommands();
  for (const KeyBinding& b : kEditingKeys.keys) named.push_back({b.command, "key " + std::to_string(b.key)});
  for (const KeyBinding& b : kWordStarKeys.keys) named.push_back({b.command, "WordStar key " + std::to_string(b.key)});
  for (const NamedCommand& n : named) {
    SCOPED_TRACE(n.where);
    EXPECT_NE(n.id, CommandId::None);
    EXPECT_TRUE(CommandRegistered(n.id) || NotYetThere(n.id)) << int(n.id);
  }
  // A command that has come must leave the list of those still to come.
  for (CommandId id : kNotYetThere) EXPECT_FALSE(CommandRegistered(id)) << int(id);
}

TEST_F(CommandTableTest, RunCommandRunsWhatIsRegisteredWhenItIsAvailable) {
  static int runs;
  static CommandId seen;
  static bool available;
  runs = 0;
  available = true;
  ResetCommandTable();
  EXPECT_FALSE(RunCommand(CommandId::OsShell));  // not there: nothing runs
  EXPECT_FALSE(RunCommand(CommandId::None));
  RegisterCommand({CommandId::OsShell, [](CommandArg&) {
                     ++runs;
                     seen = gCommands.running;
                     return true;
                   },
                   "os shell", [] { return available; }});
  EXPECT_TRUE(RunCommand(CommandId::OsShell));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(seen, CommandId::OsShell);
  EXPECT_EQ(gCommands.running, CommandId::None);
  available = false;
  EXPECT_FALSE(CommandAvailable(CommandId::OsShell));
  EXPECT_FALSE(RunCommand(CommandId::OsShell));
  EXPECT_EQ(runs, 1);
  // A command's own result comes back.
  RegisterCommand({CommandId::Ruler, [](CommandArg&) { return false; }});
  EXPECT_TRUE(CommandAvailable(CommandId::Ruler));
  EXPECT_FALSE(RunCommand(CommandId::Ruler));
}

TEST(CommandTableMenus, AnItemOfAMissingCommandDoesNothing) {
  EditorHarness ed;
  ed.Start();
  ed.Keys("abc");
  const std::vector<Cell> before = Snapshot();
  const int changes = gPages.Changes;
  for (int t = 0; t < kMenuTitleCount; ++t) {
    const PullDownMenu& menu = kMenus[t];
    for (int i = 1; i <= MenuItemCount(menu); ++i) {
      const ItemAction& a = menu.items[static_cast<size_t>(i - 1)].action;
      if (a.kind == ActionKind::None || CommandRegistered(a.command)) continue;
      SCOPED_TRACE(std::string(1, kMenuBarHotkeys[static_cast<size_t>(t)]) + " " + std::to_string(i));
      std::string keys = kF10 + kMenuBarHotkeys[static_cast<size_t>(t)];
      for (int k = 1; k < i; ++k) keys += kDown;
      ed.Keys(keys + kEnter);
      if (GetChar(menu.x, menu.y) == 201) ed.Keys(kEsc);  // the menu stayed open
      EXPECT_EQ(FirstDifferenceInRows(before, Snapshot(), 2, 24), "");
      EXPECT_EQ(gPages.Changes, changes);
      EXPECT_EQ(ed.Trimmed(2), "abc");
    }
  }
}

}  // namespace
