#include "editor/files/file_commands.h"

#include "editor/core/command_table.h"
#include "common/screen_access.h"
#include "editor/core/load_request.h"
#include "editor/core/page_store.h"
#include "editor/files/change_directory.h"
#include "editor/files/directory_browser.h"
#include "editor/files/load_dialog.h"
#include "editor/files/load_file.h"
#include "editor/files/pick_list.h"
#include "editor/files/print_page.h"
#include "editor/files/save_command.h"

namespace {

// A changed page is offered for saving first; Esc there cancels the load.
// After a load the cursor is at the top of the view.
bool LoadRequested() {
  if (!LoadCommand(gLoadRequest.file)) return false;
  SetCursorPos(1, View().FirstRow);
  return true;
}

bool LoadDialog() { return LoadFileDialog(gLoadRequest.file); }
bool PickDialog() { return PickFileDialog(gLoadRequest.file); }
// Only for looking: the chosen name is not used further.
bool Directory() { return !DirectoryBrowser("").empty(); }

bool ChangeDirectory() {
  ChangeDirectoryDialog();
  return true;
}

bool Print() {
  PrintPage();
  return true;
}

}  // namespace

void RegisterFileCommands() {
  RegisterCommands({
      {CommandId::Save, SaveCommand, "save"},
      {CommandId::Load, LoadRequested, "load", nullptr, true},
      {CommandId::LoadDialog, LoadDialog, "load dialog"},
      {CommandId::PickDialog, PickDialog, "pick list"},
      {CommandId::DirectoryBrowser, Directory, "directory"},
      {CommandId::ChangeDirectory, ChangeDirectory, "change directory"},
      {CommandId::PrintFile, Print, "print"},
  });
}
