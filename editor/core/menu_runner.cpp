#include "editor/core/menu_runner.h"

#include "editor/core/char_sets.h"
#include "common/editor_state.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"
#include "editor/core/menu_tables.h"
#include "editor/core/menus.h"
#include "editor/core/pending_command.h"
#include "platform/console.h"
#include "editor/core/screen_mode.h"
#include "editor/core/process12.h"

MenuRunState gMenuRun;

void ResetMenuRun() { gMenuRun = MenuRunState{}; }

void SetDeferredCommand(CommandId command, const CommandArg& arg) {
  gMenuRun.deferred = command;
  gMenuRun.arg = arg;
}

namespace {

bool CloseAfter(AfterCommand close, bool done) {
  return close == AfterCommand::CloseAll || (close == AfterCommand::CloseWhenDone && done);
}

// Runs the item's action; true when all levels are to close.
bool RunItem(const MenuItem& item) {
  const ItemAction& a = item.action;
  bool close = false;
  switch (a.kind) {
    case ActionKind::None: return false;
    case ActionKind::Hand: HandCommand(a.command); return true;
    case ActionKind::Defer: SetDeferredCommand(a.command); return true;
    case ActionKind::Command: {
      // What the first command asks (a file, a fill mode) is the argument
      // of the one that follows.
      CommandArg arg = ArgFile(&gMenuRun.file);
      const bool done = RunCommand(a.command, arg);
      if (done && a.then != CommandId::None) {
        if (a.thenInLoop)
          HandCommand(a.then, arg);
        else
          SetDeferredCommand(a.then, arg);
      }
      close = CloseAfter(a.close, done);
      break;
    }
  }
  return close || HasPendingCommand() || gMenuRun.deferred != CommandId::None;
}

// True when the command has put the cursor where it belongs.
bool RunDeferred(CommandId id, CommandArg& arg) {
  const Command* command = FindCommand(id);
  return RunCommand(id, arg) && command != nullptr && command->placesCursor;
}

// A submenu opened on `preselect`; whatever happens in it, its item closes
// all levels. Its choice, 0 for none.
int RunSubmenu(const PullDownMenu& menu, int preselect) {
  MenuState state{preselect, 0, false};
  MenuState owner;
  const int choice = RunPullDown(menu, state, owner);
  ClosePullDown(menu);
  return choice;
}

// FILE "LoadMode": LOADMODE 0..3 from the choice.
bool ChooseLoadMode() {
  const int choice = RunSubmenu(kLoadModeMenu, gEditor.LOADMODE + 1);
  if (choice < 1 || choice > 4) return false;
  gEditor.LOADMODE = choice - 1;
  return true;
}

// SCREEN "ScreenSize": true when the choice is the other screen mode, which
// the switch that follows sets. "5" picks the empty third entry, which
// changes nothing.
bool ChooseScreenSize() {
  const int choice = RunSubmenu(kScreenSizeMenu, 1);
  return (choice == 1 || choice == 2) && choice - 1 != gScreenMode.ScreenMode;
}

// FILE "Write to": the save starts on the file name.
bool WriteTo() {
  gPages.CurrentFile.NameUnconfirmed = true;
  return RunCommand(CommandId::Save);
}

bool MenuBar() {
  RunMenus(0, 0);
  return true;
}

bool LoadMenu() {
  RunMenus(1, 1);
  return true;
}

bool PickMenu() {
  RunMenus(1, 3);
  return true;
}

bool ToggleMenuBar() {
  gEditor.MENUON = !gEditor.MENUON;
  ShowTopRow();
  return true;
}

bool ToggleProcess12() {
  gProcess12.Process12 = !gProcess12.Process12;
  return true;
}

}  // namespace

void RegisterMenuCommands() {
  RegisterCommands({
      {CommandId::MenuBar, NoArg<MenuBar>, "menu bar"},
      {CommandId::LoadMenu, NoArg<LoadMenu>, "load (FILE menu)"},
      {CommandId::PickMenu, NoArg<PickMenu>, "pick list (FILE menu)"},
      {CommandId::ToggleMenuBar, NoArg<ToggleMenuBar>, "menu bar on/off"},
      {CommandId::ToggleProcess12, NoArg<ToggleProcess12>, "process #12"},
      {CommandId::ChooseLoadMode, NoArg<ChooseLoadMode>, "load mode (FILE menu)"},
      {CommandId::ChooseScreenSize, NoArg<ChooseScreenSize>, "screen size (SCREEN menu)"},
      {CommandId::WriteTo, NoArg<WriteTo>, "write to (save under a new name)"},
  });
}

void RunMenus(int title, int item) {
  ResetMenuRun();
  const int cx = CursorX(), cy = CursorY();
  const uint16_t shape = GetCursorShape();
  ShowCursor(false);

  MenuState bar{title != 0 ? title : gMenuBar.LastMenuTitle, title != 0 ? 1 : 0, false};
  while (!bar.close) {
    MenuState state{item != 0 ? item : 1, item != 0 ? 1 : 0, false};
    item = 0;
    const int chosen = RunMenuBar(bar);
    if (chosen == 0) continue;  // Esc or F10 closed the bar
    const PullDownMenu& menu = kMenus[chosen - 1];
    while (!state.close) {
      const int picked = RunPullDown(menu, state, bar);
      if (picked < 1 || picked > kMenuItemSlots) continue;
      // Dialogs that remember the cursor find it in the picture.
      SetCursorPos(cx, cy);
      if (RunItem(menu.items[static_cast<size_t>(picked - 1)])) state.close = bar.close = true;
    }
    ClosePullDown(menu);
  }
  gMenuBar.LastMenuTitle = bar.index < 1 ? kMenuTitleCount : bar.index > kMenuTitleCount ? 1 : bar.index;

  // The deferred commands work at the editor's cursor, on a screen without menus.
  SetCursorPos(cx, cy);
  SetCursorShape(shape >> 8, shape & 0xFF);
  const bool placed = RunDeferred(gMenuRun.deferred, gMenuRun.arg);
  const int px = placed ? CursorX() : cx, py = placed ? CursorY() : cy;

  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  FullWindow();
  ShowTopRow();
  SetCursorPos(px, py);
  SetCursorShape(shape >> 8, shape & 0xFF);
}
