#include "editor/core/shutdown.h"

#include <unistd.h>

#include <string>

#include "config/pick_list_file.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "editor/core/command_table.h"
#include "editor/core/page_store.h"
#include "editor/core/rescue_files.h"
#include "editor/core/screen_file.h"
#include "editor/core/status_line.h"
#include "platform/console.h"
#include "platform/machine.h"

namespace {

constexpr int kNoticeMs = 3000;

// A pick list that cannot be written is reported, but the editor still ends.
void WritePickList() {
  std::string error;
  if (SavePickList(&error)) return;
  ShowStatusMessage("Could not save the pick list TXQ.PCK: " + error);
  Bell();
  const int64_t until = NowMs() + kNoticeMs;
  while (!KeyWaiting() && NowMs() < until) IdleWait(50);
  while (KeyWaiting()) ReadKey();
}

}  // namespace

int ShutdownEditor() {
  // Every page was saved or knowingly let go: nothing is left to rescue.
  RemoveAllRescues();
  if (gEditor.SAVEPICKLIST) WritePickList();
  RunCommand(CommandId::SaveMacros);
  for (int n = 0; n <= 8; ++n) FreePage(n);
  // The pick list, BBS code and macro areas and the font are released here
  // once they exist.
  SetTextAttr(gStartup.StartAttr);
  SetTextMode(25);
  FullWindow();
  ClrScr();
  ShowScreenFile("TxqIntro", 1);
  GotoXY(1, 24);
  if (chdir(gStartup.StartDir.c_str()) != 0) {
    // The start directory has gone: stay where we are.
  }
  SetTextAttr(gStartup.StartAttr);
  RestoreCursor();
  return 0;
}
