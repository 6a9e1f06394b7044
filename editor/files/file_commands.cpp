#include "editor/files/file_commands.h"

#include "editor/core/command_table.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"
#include "editor/files/change_directory.h"
#include "editor/files/directory_browser.h"
#include "editor/files/load_dialog.h"
#include "editor/files/load_file.h"
#include "editor/files/pick_list.h"
#include "editor/files/print_page.h"
#include "editor/files/save_command.h"

namespace {

// The file the argument names. A changed page is offered for saving first;
// Esc there cancels the load. After a load the cursor is at the top of the
// view.
bool LoadNamed(CommandArg& arg) {
  if (arg.file == nullptr || !LoadCommand(*arg.file)) return false;
  SetCursorPos(1, View().FirstRow);
  return true;
}

// The dialogs put the chosen file into the argument, for the Load that follows.
bool LoadDialog(CommandArg& arg) { return arg.file != nullptr && LoadFileDialog(*arg.file); }
bool PickDialog(CommandArg& arg) { return arg.file != nullptr && PickFileDialog(*arg.file); }
// Only for looking: the chosen name is not used further.
bool Directory() { return !DirectoryBrowser("").empty(); }

}  // namespace

void RegisterFileCommands() {
  RegisterCommands({
      {CommandId::Save, NoArg<SaveCommand>, "save"},
      {CommandId::Load, LoadNamed, "load", nullptr, true},
      {CommandId::LoadDialog, LoadDialog, "load dialog"},
      {CommandId::PickDialog, PickDialog, "pick list"},
      {CommandId::DirectoryBrowser, NoArg<Directory>, "directory"},
      {CommandId::ChangeDirectory, NoArg<ChangeDirectoryDialog>, "change directory"},
      {CommandId::PrintFile, NoArg<PrintPage>, "print"},
  });
}
