/*
 * Runs one session of the pull-down menus and then the command that session chose. RunMenus loops
 * over the bar and each pull-down and hands a picked item to RunItem. It leaves once an item
 * closes both levels. It then restores the cursor and runs the action that items stored through
 * SetDeferredAction, on a screen without menus.
 */
#include "core/menu_runner.h"

#include "core/char_sets.h"
#include "core/common/editor_state.h"
#include "core/common/screen_access.h"
#include "core/menu_actions.h"
#include "core/menu_tables.h"
#include "core/menus.h"
#include "core/page_commands.h"
#include "core/page_store.h"
#include "core/pending_command.h"
#include "core/typing.h"
#include "formats/load_file.h"
#include "formats/save_command.h"
#include "platform/console.h"

MenuRunState gMenuRun;

// Called at the start of every RunMenus, so no deferred action or load request carries over from
// an earlier session.
void ResetMenuRun() { gMenuRun = MenuRunState{}; }

void SetDeferredAction(DeferredAction action) { gMenuRun.deferred = action; }

namespace {

// Runs the item's action; true when all levels are to close.
bool RunItem(const MenuItem& item, MenuState& self) {
  // Key items queue their scan code for DispatchKey. A Run action closes all levels when it
  // returns CloseAll, and also when it has queued a key or set a deferred action, even if it
  // returned StayOpen.
  switch (item.action.kind) {
    case ActionKind::None: return false;
    case ActionKind::Key: SetCommand(0, item.action.scan); return true;
    case ActionKind::Defer: SetDeferredAction(item.action.deferred); return true;
    case ActionKind::Run: break;
  }
  const ItemResult result = item.action.run(self);
  return result == ItemResult::CloseAll || HasPendingCommand() || gMenuRun.deferred != DeferredAction::None;
}

// True when the action has put the cursor where it belongs.
bool RunDeferred(DeferredAction action) {
  // Load counts as placed only when LoadCommand succeeds, with the cursor at column 1 of the first
  // view row.
  switch (action) {
    case DeferredAction::None: return false;
    case DeferredAction::Load:
      // A changed page is offered for saving first; Esc there cancels the load.
      if (!LoadCommand(gMenuRun.loadRequest)) return false;
      SetCursorPos(1, View().FirstRow);
      return true;
    case DeferredAction::Save: SaveCommand(); return false;
    case DeferredAction::New: NewPage(); return true;
    case DeferredAction::FrameScreen: DeferredFrameScreen(); return false;
    case DeferredAction::FrameText: DeferredFrameText(); return false;
    case DeferredAction::FillScreen: DeferredFillScreen(); return false;
    case DeferredAction::SwitchScreenMode: DeferredSwitchScreenMode(); return false;
    case DeferredAction::Undo: Undo(gPages.CurrentPage); return false;
    case DeferredAction::SaveUndo: SaveUndo(gPages.CurrentPage, true); return false;
    case DeferredAction::ShowSolidSpaces: DeferredShowSolidSpaces(); return false;
    case DeferredAction::RemoveSolidSpaces: DeferredRemoveSolidSpaces(); return false;
    case DeferredAction::RecordMacro: DeferredRecordMacro(); return false;
    case DeferredAction::ViewFont: DeferredViewFont(); return false;
    case DeferredAction::RemoveCharacter: DeferredRemoveCharacter(); return false;
    case DeferredAction::ViewAnimation: DeferredViewAnimation(); return false;
    case DeferredAction::AnimationMode: DeferredAnimationMode(); return false;
    case DeferredAction::DeleteLine: DeleteLine(); return false;
    case DeferredAction::InsertLine: InsertLine(); return false;
    case DeferredAction::DeallocatePage: DeallocatePageDialog(); return false;
  }
  return false;
}

}  // namespace

void RunMenus(int title, int item) {
  ResetMenuRun();
  const int cx = CursorX(), cy = CursorY();
  const uint16_t shape = GetCursorShape();
  ShowCursor(false);

  // A nonzero title starts the bar on that title; 0 starts it on the last title used. The given
  // item applies only to the first pull-down, because item is zeroed afterwards.
  MenuState bar{title != 0 ? title : gMenuBar.LastMenuTitle, title != 0 ? 1 : 0, false};
  while (!bar.close) {
    MenuState state{item != 0 ? item : 1, item != 0 ? 1 : 0, false};
    item = 0;
    const int chosen = RunMenuBar(bar);
    if (chosen == 0) continue;  // Esc or F10 closed the bar
    const PullDownMenu& menu = kMenus[chosen - 1];
    while (!state.close) {
      const int picked = RunPullDown(menu, state, bar);
      if (picked < 1 || picked > kMenuItemSlots) continue;
      // Dialogs that remember the cursor find it in the picture.
      SetCursorPos(cx, cy);
      if (RunItem(menu.items[static_cast<size_t>(picked - 1)], state)) state.close = bar.close = true;
    }
    ClosePullDown(menu);
  }
  // Wraps the bar index into 1..kMenuTitleCount: 0 becomes kMenuTitleCount, and kMenuTitleCount +
  // 1 becomes 1.
  gMenuBar.LastMenuTitle = bar.index < 1 ? kMenuTitleCount : bar.index > kMenuTitleCount ? 1 : bar.index;

  // The deferred commands work at the editor's cursor, on a screen without menus.
  SetCursorPos(cx, cy);
  // The saved shape is passed as high byte and low byte, so 0x0607 gives 6 and 7.
  SetCursorShape(shape >> 8, shape & 0xFF);
  const bool placed = RunDeferred(gMenuRun.deferred);
  // If the deferred action did not place the cursor, it goes back to where the editor had it.
  const int px = placed ? CursorX() : cx, py = placed ? CursorY() : cy;

  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  FullWindow();
  ShowTopRow();
  SetCursorPos(px, py);
  SetCursorShape(shape >> 8, shape & 0xFF);
}
