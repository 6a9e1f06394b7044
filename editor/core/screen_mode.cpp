/*
 * Switches the screen between 25 rows and the 43/50-row mode and keeps the choice in gScreenMode.
 * SetScreenMode stores the current page before the row count changes, moves the status row, keeps
 * the view inside the page, redraws through ShowScreen, then resets colours, cursor and the undo
 * copy. SwitchScreenMode toggles the mode and warns first when the display cannot show the tall
 * mode.
 */
#include "editor/core/screen_mode.h"

#include "editor/core/char_sets.h"
#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"
#include "editor/core/status_line.h"
#include "platform/console.h"
#include "platform/machine.h"

ScreenModeState gScreenMode;

void ResetScreenMode() { gScreenMode = ScreenModeState{}; }

namespace {

void ShowScreen(int rows) {
  SetTextMode(rows);
  SetStatusRow(rows);
  SetTextAttr(BlankAttr());
  ClrScr();
  ShowPage(gPages.CurrentPage);
  ShowTopRow();
}

// Tells that the display is too short and waits for a key, so the message
// is read before the status line comes back.
void SayTooShort() {
  ShowStatusMessage("43/50 lines need a display of 43 rows; staying in 25 lines. Press any key");
  Bell();
  ReadKey();
}

bool SwitchScreenMode() {
  const int mode = gScreenMode.ScreenMode == 0 ? 1 : 0;
  // When the display is too short, SetScreenMode(1) leaves the mode at 0 but still moves the
  // cursor and takes the undo copy.
  if (mode == 1 && TallModeRows() == 0) SayTooShort();
  SetScreenMode(mode, false);
  return true;
}

}  // namespace

int TallModeRows() {
  const int rows = MaxTextRows();
  // 50 rows are preferred over 43: for example, a display of 48 rows gives 43.
  return rows >= 50 ? 50 : rows >= 43 ? 43 : 0;
}

void SetScreenMode(int mode, bool force) {
  if (mode == gScreenMode.ScreenMode && !force) return;
  const int page = gPages.CurrentPage;
  if (mode == 1) {
    const int rows = TallModeRows();
    if (rows != 0) {
      StorePage(page);
      SetStatusRow(rows);
      // The view must end inside the page.
      Page& p = Current();
      const int highestTop = p.Lines - (View().LastRow - View().FirstRow);
      if (p.Top > highestTop) p.Top = highestTop;
      ShowScreen(rows);
      gScreenMode.ScreenMode = 1;
    }
  } else {
    StorePage(page);
    ShowScreen(25);
    gScreenMode.ScreenMode = 0;
  }
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  SetCursorPos(1, View().FirstRow);
  SaveUndo(page, false);
}

void RegisterScreenModeCommands() {
  RegisterCommands({
      {CommandId::SwitchScreenMode, NoArg<SwitchScreenMode>, "25 or 43/50 lines", nullptr, true},
  });
}
