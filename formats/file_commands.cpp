#include "formats/file_commands.h"

#include "core/command_table.h"
#include "core/common/screen_access.h"
#include "core/load_request.h"
#include "core/page_store.h"
#include "formats/change_directory.h"
#include "formats/directory_browser.h"
#include "formats/load_dialog.h"
#include "formats/load_file.h"
#include "formats/pick_list.h"
#include "formats/print_page.h"
#include "formats/save_command.h"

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
