#include "editor/core/quit_editor.h"

#include "editor/core/command_table.h"
#include "editor/core/editing_loop.h"
#include "editor/core/page_commands.h"
#include "editor/core/page_store.h"
#include "editor/core/ask_save_changes.h"

void QuitEditor() {
  bool quit = true;
  Current().SavedChanges = gPages.Changes;
  for (int n = 1; n <= gPages.PageCount && quit; ++n) {
    if (PageRec(n).Lines == 0 || PageRec(n).SavedChanges == 0) continue;
    // The current page is on screen already; jumping to it would only
    // replace its undo copy.
    if (n != gPages.CurrentPage) JumpPage(static_cast<uint8_t>('0' + n));
    if (!OfferToSave()) quit = false;
  }
  // The unsaved font is asked about also when a page's question cancelled.
  if (CommandRegistered(CommandId::FontQuitQuestion) && !RunCommand(CommandId::FontQuitQuestion)) quit = false;
  gEditLoop.quit = quit;
}
