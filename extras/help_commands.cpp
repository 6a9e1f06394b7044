/*
 * Registers the help command, whose handler shows the help topic taken from the pending request.
 */
#include "extras/help_commands.h"

#include "core/command_table.h"
#include "core/help_request.h"
#include "extras/help_viewer.h"

namespace {

bool RunHelp() {
  ShowHelp(TakeHelpTopic());
  return true;
}

}  // namespace

void RegisterHelpCommands() { RegisterCommand({CommandId::Help, RunHelp, "help"}); }
