// The menu dispatcher's state for one run of the menus: the command left to
// run after they close.
#pragma once
#include "editor/core/command_table.h"
#include "editor/core/menu_pulldown.h"

struct MenuRunState {
  CommandId deferred = CommandId::None;
};

extern MenuRunState gMenuRun;

void ResetMenuRun();
// The command to run once the menus have closed; setting one closes them.
void SetDeferredCommand(CommandId command);
// The menu bar (F10), FILE/Load (F3), FILE/Pick (Alt-F3), the menu bar on
// and off (Alt-M) and the toggles of the menus.
void RegisterMenuCommands();
