// The command the menus hand back to the editing loop after they close,
// with its argument: the loop runs it as the key that names it would.
#pragma once
#include "editor/core/command_table.h"

struct PendingCommandState {
  CommandId command = CommandId::None;
  CommandArg arg;
};

extern PendingCommandState gPendingCommand;

void ResetPendingCommand();
// The loop runs it next, before it waits for a key; one command at most.
void HandCommand(CommandId command, const CommandArg& arg = {});
bool HasPendingCommand();
// Takes the handed command out and runs it.
void RunPendingCommand();
