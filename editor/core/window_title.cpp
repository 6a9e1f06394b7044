#include "editor/core/window_title.h"

#include "editor/core/page_store.h"
#include "platform/machine.h"
#include "platform/visible_text.h"

std::string WindowTitleText() {
  const FileInfo& f = gPages.CurrentFile;
  if (f.Name.empty()) return "txq";  // before the first page is set up
  std::string name = f.Name;
  if (!f.LastExt.empty()) name += "." + f.LastExt;
  // A file name is bytes; the title is UTF-8 text, with no control characters.
  // Built by appending: GCC 12's -O3 sees a false overlap in "*" + string.
  std::string title = gPages.Changes != 0 ? "*" : "";
  title.append(VisibleText(name));
  title.append(" - txq");
  return title;
}

void SyncWindowTitle() { gMachine.windowTitle = WindowTitleText(); }
