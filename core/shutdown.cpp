#include "core/shutdown.h"

#include <unistd.h>

#include "core/common/editor_state.h"
#include "core/common/screen_access.h"
#include "core/page_store.h"
#include "core/screen_file.h"
#include "platform/console.h"

int ShutdownEditor() {
  // The pick list (when SAVEPICKLIST is ON) and the macros are written here
  // once they exist.
  for (int n = 0; n <= 8; ++n) FreePage(n);
  // The pick list, BBS code and macro areas and the font are released here
  // once they exist.
  SetTextAttr(gEditor.StartAttr);
  SetTextMode(25);
  FullWindow();
  ClrScr();
  ShowScreenFile("TxqIntro", 1);
  GotoXY(1, 24);
  if (chdir(gEditor.StartDir.c_str()) != 0) {
    // The start directory has gone: stay where we are.
  }
  SetTextAttr(gEditor.StartAttr);
  RestoreCursor();
  return 0;
}
