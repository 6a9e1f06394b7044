// The menu dispatcher's state for one run of the menus: the command left to
// run after they close, and the argument an item's first command filled in
// for the command that follows it (the file a dialog chose: the load reads
// it once the menus have closed).
#pragma once
#include "common/file_info.h"
#include "editor/core/command_table.h"
#include "editor/core/menu_pulldown.h"

struct MenuRunState {
  CommandId deferred = CommandId::None;
  CommandArg arg;
  FileInfo file;  // where arg.file points
};

extern MenuRunState gMenuRun;

void ResetMenuRun();
// The command to run once the menus have closed; setting one closes them.
void SetDeferredCommand(CommandId command, const CommandArg& arg = {});
// The menu bar (F10), FILE/Load (F3), FILE/Pick (Alt-F3), the menu bar on
// and off (Alt-M), the toggles and the submenus of the menus.
void RegisterMenuCommands();
