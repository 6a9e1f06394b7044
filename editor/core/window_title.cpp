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
  return (gPages.Changes != 0 ? "*" : "") + VisibleText(name) + " - txq";
}

void SyncWindowTitle() { gMachine.windowTitle = WindowTitleText(); }
