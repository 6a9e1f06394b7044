#include "editor/help/help_commands.h"

#include "editor/core/command_table.h"
#include "editor/core/help_request.h"
#include "editor/help/help_viewer.h"

namespace {

bool RunHelp() {
  ShowHelp(TakeHelpTopic());
  return true;
}

}  // namespace

void RegisterHelpCommands() { RegisterCommand({CommandId::Help, RunHelp, "help"}); }
