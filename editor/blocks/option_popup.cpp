/*
 * Draws a framed list of items in the submenu colours over a saved part of the screen, lets
 * GridChooser pick a row by the arrow keys or a hotkey, then puts the screen and the cursor back.
 * The area is saved in slot 8 before anything is drawn, so that RestoreRect(8, ...) at the end can
 * undo the whole popup.
 */
#include "editor/blocks/option_popup.h"

#include "common/editor_state.h"
#include "editor/core/grid_chooser.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "platform/console.h"

int OptionPopup(int x1, int y1, int x2, int y2, std::initializer_list<std::string_view> items,
                std::string_view hotkeys) {
  const int cx = CursorX(), cy = CursorY();
  SaveRect(8, x1, y1, x2, y2);
  SetTextColors(gEditor.SUBMENUFG, gEditor.SUBMENUBG);
  DrawFrameWindow(x1, y1, x2, y2);
  FullWindow();
  ShowCursor(false);
  int y = y1 + 1;
  for (std::string_view item : items) {
    for (int x = x1 + 1; x < x2; ++x) {
      const size_t i = static_cast<size_t>(x - x1 - 1);
      // Each item is padded with spaces to the inside width or cut off at it; x1 = 10 and x2 = 20
      // give nine cells per row, columns 11 to 19.
      const uint8_t ch = i < item.size() ? static_cast<uint8_t>(item[i]) : ' ';
      PutCell(x, y, MakeCell(ch, SubmenuTextAttr()));
    }
    ++y;
  }
  GridLayout layout;
  layout.x1 = x1 + 1;
  layout.y1 = y1 + 1;
  layout.x2 = x2 - 1;
  // One chooser row per item: three items give rows y1 + 1 to y1 + 3.
  layout.y2 = y1 + static_cast<int>(items.size());
  layout.exitChars = "\r\x1b";
  layout.hotkeys = hotkeys;
  layout.hotkeyMode = true;
  UseSubmenuColours(layout);
  int column = 1, row = 1;
  const int key = GridChooser(layout, column, row);
  RestoreRect(8, false, false);
  SetCursorPos(cx, cy);
  ShowCursor(true);
  // GridChooser returns the key that ended the choice. Esc (27) gives 0; any other exit gives the
  // row that GridChooser left in row.
  return key == 27 ? 0 : row;
}
