#include "editor/help/help_commands.h"

#include "editor/core/command_table.h"
#include "editor/help/help_viewer.h"

namespace {

// The topic the argument names: a mode's own, or the general one.
bool RunHelp(CommandArg& arg) {
  ShowHelp(arg.text.empty() ? "TXQ" : arg.text);
  return true;
}

}  // namespace

void RegisterHelpCommands() {
  RegisterCommand({CommandId::Help, RunHelp, "help"});
  RegisterHelpViewerCommands();
}
