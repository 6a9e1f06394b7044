#include "editor/core/menu_runner.h"

#include "editor/core/char_sets.h"
#include "common/editor_state.h"
#include "common/screen_access.h"
#include "editor/core/load_request.h"
#include "editor/core/menu_tables.h"
#include "editor/core/menus.h"
#include "editor/core/pending_command.h"
#include "platform/console.h"

MenuRunState gMenuRun;

void ResetMenuRun() { gMenuRun = MenuRunState{}; }

void SetDeferredCommand(CommandId command) { gMenuRun.deferred = command; }

namespace {

bool CloseAfter(AfterCommand close, bool done) {
  return close == AfterCommand::CloseAll || (close == AfterCommand::CloseWhenDone && done);
}

// Runs the item's action; true when all levels are to close.
bool RunItem(const MenuItem& item, MenuState& self) {
  const ItemAction& a = item.action;
  bool close = false;
  switch (a.kind) {
    case ActionKind::None: return false;
    case ActionKind::Key: SetCommand(0, a.scan); return true;
    case ActionKind::Defer: SetDeferredCommand(a.command); return true;
    case ActionKind::Command: {
      const bool done = RunCommand(a.command);
      if (done && a.then != CommandId::None) SetDeferredCommand(a.then);
      close = CloseAfter(a.close, done);
      break;
    }
    case ActionKind::Run: close = a.run(self) == ItemResult::CloseAll; break;
  }
  return close || HasPendingCommand() || gMenuRun.deferred != CommandId::None;
}

// True when the command has put the cursor where it belongs.
bool RunDeferred(CommandId id) {
  const Command* command = FindCommand(id);
  return RunCommand(id) && command != nullptr && command->placesCursor;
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
  gSession.Process12 = !gSession.Process12;
  return true;
}

}  // namespace

void RegisterMenuCommands() {
  RegisterCommands({
      {CommandId::MenuBar, MenuBar, "menu bar"},
      {CommandId::LoadMenu, LoadMenu, "load (FILE menu)"},
      {CommandId::PickMenu, PickMenu, "pick list (FILE menu)"},
      {CommandId::ToggleMenuBar, ToggleMenuBar, "menu bar on/off"},
      {CommandId::ToggleProcess12, ToggleProcess12, "process #12"},
  });
}

void RunMenus(int title, int item) {
  ResetMenuRun();
  ResetLoadRequest();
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
      if (RunItem(menu.items[static_cast<size_t>(picked - 1)], state)) state.close = bar.close = true;
    }
    ClosePullDown(menu);
  }
  gMenuBar.LastMenuTitle = bar.index < 1 ? kMenuTitleCount : bar.index > kMenuTitleCount ? 1 : bar.index;

  // The deferred commands work at the editor's cursor, on a screen without menus.
  SetCursorPos(cx, cy);
  SetCursorShape(shape >> 8, shape & 0xFF);
  const bool placed = RunDeferred(gMenuRun.deferred);
  const int px = placed ? CursorX() : cx, py = placed ? CursorY() : cy;

  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  FullWindow();
  ShowTopRow();
  SetCursorPos(px, py);
  SetCursorShape(shape >> 8, shape & 0xFF);
}
