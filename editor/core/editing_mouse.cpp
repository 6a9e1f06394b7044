#include "editor/core/editing_mouse.h"

#include <algorithm>
#include <cstdlib>

#include "common/screen_access.h"
#include "editor/core/command_table.h"
#include "editor/core/key_wait.h"
#include "editor/core/last_block.h"
#include "editor/core/menu_bar.h"
#include "editor/core/menus.h"
#include "editor/core/page_store.h"
#include "editor/core/screen_mode.h"
#include "editor/core/status_line.h"
#include "platform/key_codes.h"
#include "platform/screen_memory.h"

namespace {

// Lines the wheel moves the view by, one notch.
constexpr int kWheelLines = 3;

// The drag's rectangle shows as the block marking shows it.
void ToggleRectShown(const BlockRect& r) {
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) PutAttr(x, y, static_cast<uint8_t>(GetAttr(x, y) ^ 0x11));
}

BlockRect Ordered(int x1, int y1, int x2, int y2) {
  return BlockRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// A cell of the view nearest to (x, y): a drag that leaves the view keeps
// its rectangle at the view's edge.
void ClampToView(int* x, int* y) {
  *x = std::clamp(*x, 1, kScreenCols);
  *y = std::clamp(*y, View().FirstRow, View().LastRow);
}

// Follows a press of the left button on the view until its release: the
// cursor goes to the pressed cell; a drag to another cell marks the
// rectangle between them, and the block command list opens on it as
// Alt-K's marking would have left it. A key during the drag (Esc) gives it
// up.
void TrackLeftButton(int x, int y) {
  SetCursorPos(x, y);
  BlockRect shown;
  bool dragged = false;
  for (;;) {
    const InputEvent e = WaitForInput({});
    // A key (Esc) or a resize gives the drag up: a terminal that lost the
    // release (let go outside its window) does not keep the editor in it.
    if (e.kind != InputKind::Mouse) {
      if (dragged) ToggleRectShown(shown);
      SetCursorPos(x, y);
      return;
    }
    int mx = e.mouse.x, my = e.mouse.y;
    ClampToView(&mx, &my);
    if (e.mouse.action == MouseAction::Drag || e.mouse.action == MouseAction::Release) {
      const BlockRect r = Ordered(x, y, mx, my);
      if (dragged) ToggleRectShown(shown);
      dragged = dragged || mx != x || my != y;
      if (dragged) {
        ToggleRectShown(r);
        shown = r;
      }
      SetCursorPos(mx, my);
      if (e.mouse.action == MouseAction::Drag) continue;
      if (dragged) {
        ToggleRectShown(shown);
        // The marking starts where the drag began and ends where it let go.
        gBlocks.LastBlock = shown;
        SetCursorPos(x, y);
        RunCommand(CommandId::BlockMenu, ArgNumber(kBlockFromMouse));
      }
      return;
    }
    if (e.mouse.action == MouseAction::Press) {
      // Another button pressed meanwhile ends the drag as a release would not:
      // nothing is marked.
      if (dragged) ToggleRectShown(shown);
      SetCursorPos(x, y);
      return;
    }
  }
}

void Wheel(bool up) {
  const int page = gPages.CurrentPage;
  for (int i = 0; i < kWheelLines; ++i) {
    if (up)
      ScrollViewUp(page);
    else
      ScrollViewDown(page);
  }
}

bool EditingMouse(CommandArg& arg) {
  const MouseInput& m = arg.mouse;
  if (m.action == MouseAction::WheelUp || m.action == MouseAction::WheelDown) {
    Wheel(m.action == MouseAction::WheelUp);
    return true;
  }
  if (m.action != MouseAction::Press) return false;
  if (m.y == 1 && m.button == kMouseLeft) {
    const int title = MenuTitleAt(m.x);
    RunMenus(title != 0 ? title : 0, 0);
    return true;
  }
  if (!MouseInView(m.x, m.y)) return false;
  if (m.button == kMouseLeft) {
    TrackLeftButton(m.x, m.y);
    return true;
  }
  SetCursorPos(m.x, m.y);
  return true;
}

// The modes that move a cursor over the view: a click puts it on the cell.
bool ModeCursorMouse(CommandArg& arg) {
  const MouseInput& m = arg.mouse;
  if (m.action != MouseAction::Press || !MouseInView(m.x, m.y)) return false;
  SetCursorPos(m.x, m.y);
  return true;
}

bool FitDisplayCommand() {
  FitDisplay();
  return true;
}

}  // namespace

bool MouseInView(int x, int y) { return x >= 1 && x <= kScreenCols && y >= View().FirstRow && y <= View().LastRow; }

int MenuTitleAt(int x) {
  for (int t = 1; t <= kMenuTitleCount; ++t) {
    int first = 0, last = 0;
    MenuTitleSpan(t, &first, &last);
    if (x >= first - 1 && x <= last + 1) return t;
  }
  return 0;
}

void RegisterEditingMouseCommands() {
  RegisterCommands({
      {CommandId::EditingMouse, EditingMouse, "mouse: cursor, block, wheel, menus"},
      {CommandId::FitDisplay, NoArg<FitDisplayCommand>, "fit the screen to the display"},
      {CommandId::ModeCursorMouse, ModeCursorMouse, "mouse: the mode's cursor to the cell"},
  });
}
