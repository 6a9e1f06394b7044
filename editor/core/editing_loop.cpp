#include "editor/core/editing_loop.h"

#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/text_utils.h"
#include "editor/core/editor_keys.h"
#include "editor/core/key_wait.h"
#include "editor/core/page_store.h"
#include "editor/core/pending_command.h"
#include "editor/core/rescue_files.h"
#include "editor/core/status_line.h"
#include "editor/core/typing.h"
#include "editor/core/undo_history.h"
#include "platform/bios.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

EditLoopState gEditLoop;

void ResetEditLoop() { gEditLoop = EditLoopState{}; }

uint8_t MenuShortcutMask() {
  const std::string m = UpCaseText(TrimText(gEditor.MENUSHORTCUT));
  if (m == "ALT") return kAlt;
  if (m == "LRSHIFT") return kLeftShift | kRightShift;
  return 0;
}

void EditingLoop() {
  SetCursorPos(1, View().FirstRow);
  gKeyWait.locks = LockStates();
  KeyWaitOptions wait;
  wait.clock = wait.screenBlanker = wait.lockIndicators = wait.solidSpaceFlicker = wait.capsLockCaseToggle = true;
  // The menu bar opens as if F10 had been pressed.
  wait.shortcutMask = MenuShortcutMask();
  wait.shortcutKey = 256 + scan::F10;
  wait.periodicRescue = true;
  wait.cursorMark = InvertedCursorCell;
  gEditLoop.quit = false;
  while (!gEditLoop.quit) {
    // What the last command changed is a step of the page's history.
    RecordPageSteps();
    // The screen shows the page as it is: the moment to refresh the rescue copies.
    PrepareRescues();
    StatusLine();
    ShowRescueTrouble();
    if (!gEditLoop.notice.empty()) {
      ShowStatusMessage(gEditLoop.notice);
      Bell();
      gEditLoop.notice.clear();
    }
    SetInsertModeCursor();
    gKeyWait.LastKeyTime = BiosTicks();
    // A command the menus handed back runs as its key would.
    if (HasPendingCommand())
      RunPendingCommand();
    else
      DispatchKey(WaitForModeKey(kEditingKeys, wait));
  }
}
