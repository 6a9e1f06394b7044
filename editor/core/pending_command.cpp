/*
 * Holds at most one command with its argument for the editing loop. Handing another replaces it,
 * and running it clears the slot first.
 */
#include "editor/core/pending_command.h"

PendingCommandState gPendingCommand;

void ResetPendingCommand() { gPendingCommand = PendingCommandState{}; }

void HandCommand(CommandId command, const CommandArg& arg) { gPendingCommand = PendingCommandState{command, arg}; }

bool HasPendingCommand() { return gPendingCommand.command != CommandId::None; }

void RunPendingCommand() {
  // The command is copied and cleared before it runs, so one it hands on waits for the next turn.
  PendingCommandState pending = gPendingCommand;
  gPendingCommand = PendingCommandState{};
  RunCommand(pending.command, pending.arg);
}
