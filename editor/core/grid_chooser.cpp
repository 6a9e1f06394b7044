/*
 * Lets the user pick a cell of a grid whose texts the caller has already written, painting only
 * attributes. GridChooser derives the cell width and row count from the layout and paints every
 * cell plain. Each pass then runs the optional callback, puts the bar on the current cell, waits
 * for input and takes the bar off before acting on it. Arrows move the bar through Step and the
 * left button moves the bar or chooses; an exit key, a one-column hotkey or a click outside (as
 * Esc) ends the loop, and the ending key also lands in gGridChooser.LastKey.
 */
#include "editor/core/grid_chooser.h"

#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/text_utils.h"
#include "editor/core/key_wait.h"
#include "platform/key_codes.h"

GridChooserState gGridChooser;

namespace {

// Cell width comes from integer division, so columns left over at the right edge belong to no
// cell. With x1 = 1, x2 = 10 and 3 columns, the cells are 1-3, 4-6 and 7-9; column 10 is neither
// painted nor clickable.
struct Grid {
  const GridLayout& layout;
  int cellWidth;
  int rows;

  int Left(int column) const { return layout.x1 + (column - 1) * cellWidth; }
  int Top(int row) const { return layout.y1 + row - 1; }

  uint8_t RowHotkey(int row) const {
    if (row < 1 || row > static_cast<int>(layout.hotkeys.size())) return 0;
    return static_cast<uint8_t>(layout.hotkeys[static_cast<size_t>(row - 1)]);
  }

  void Paint(int column, int row, bool bar) const {
    // An attribute is fore + 16 * back: the default plain colours, 15 on 1, give 31.
    const uint8_t plain = static_cast<uint8_t>(layout.plainFore + 16 * layout.plainBack);
    const uint8_t high = static_cast<uint8_t>(layout.barFore + 16 * layout.barBack);
    const uint8_t hot = RowHotkey(row);
    const int y = Top(row);
    for (int x = Left(column); x < Left(column) + cellWidth; ++x) {
      // Every character in the cell that equals the row's hotkey gets the hotkey attribute, not
      // only the first one; a row without a hotkey (0) never matches.
      if (layout.hotkeyMode && hot != 0 && GetChar(x, y) == hot)
        PutAttr(x, y, bar ? layout.hotBar : layout.hotPlain);
      else
        PutAttr(x, y, bar ? high : plain);
    }
  }
};

// The arrow keys; leaving one edge of a grid with several rows and columns
// carries into the next or previous row or column.
void Step(uint8_t sc, int columns, int rows, int& column, int& row) {
  // Only a grid with more than one row and more than one column carries; a single row or column
  // just wraps within itself. With 3 columns and 2 rows, Right from (3, 2) gives (1, 1).
  const bool carry = columns > 1 && rows > 1;
  auto wrap = [](int v, int n) { return v < 1 ? n : v > n ? 1 : v; };
  switch (sc) {
    case scan::Right:
      if (++column > columns) {
        column = 1;
        if (carry) row = wrap(row + 1, rows);
      }
      break;
    case scan::Left:
      if (--column < 1) {
        column = columns;
        if (carry) row = wrap(row - 1, rows);
      }
      break;
    case scan::Down:
      if (++row > rows) {
        row = 1;
        if (carry) column = wrap(column + 1, columns);
      }
      break;
    case scan::Up:
      if (--row < 1) {
        row = rows;
        if (carry) column = wrap(column - 1, columns);
      }
      break;
    default: break;
  }
}

bool Contains(std::string_view set, uint8_t b) { return set.find(static_cast<char>(b)) != std::string_view::npos; }

}  // namespace

void ResetGridChooser() { gGridChooser = GridChooserState{}; }

int GridChooser(const GridLayout& layout, int& column, int& row) {
  const int columns = layout.columns < 1 ? 1 : layout.columns;
  Grid grid{layout, (layout.x2 - layout.x1 + 1) / columns, layout.y2 - layout.y1 + 1};
  // A grid narrower than its column count, or with no rows, is cancelled at once with 27. Nothing
  // is painted, and column and row are left untouched.
  if (grid.cellWidth < 1 || grid.rows < 1) {
    gGridChooser.LastKey = 27;
    return 27;
  }
  if (column < 1 || column > columns) column = 1;
  if (row < 1 || row > grid.rows) row = 1;

  // Painting every cell plain first clears a bar left by an earlier choice over the same texts.
  for (int r = 1; r <= grid.rows; ++r)
    for (int c = 1; c <= columns; ++c) grid.Paint(c, r, false);

  int key = 0;
  bool pressedHere = false;  // the left button went down on the highlighted cell
  for (;;) {
    if (layout.callFlag && layout.callback) layout.callback(column, row);
    grid.Paint(column, row, true);
    const InputEvent e = WaitForInput({});
    grid.Paint(column, row, false);
    if (e.kind == InputKind::Mouse) {
      // The left button on a cell moves the highlight there; let go on the
      // cell it went down on, it chooses as Enter does. A press outside the
      // grid cancels as Esc does, where they end the choice.
      const MouseInput& m = e.mouse;
      if (m.button != kMouseLeft) continue;
      // x is tested before dividing because the division truncates toward zero. With width 3, the
      // cell one left of x1 would give (-1) / 3 + 1 = 1, a cell it is not in.
      const int c = m.x >= layout.x1 ? (m.x - layout.x1) / grid.cellWidth + 1 : 0;
      const int r = m.y - layout.y1 + 1;
      const bool inside = m.x >= layout.x1 && c >= 1 && c <= columns && r >= 1 && r <= grid.rows;
      if (m.action == MouseAction::Press) {
        // A press outside that Esc would not end is ignored, but it clears pressedHere, so a later
        // release chooses nothing.
        pressedHere = inside;
        if (inside) {
          column = c;
          row = r;
        } else if (Contains(layout.exitChars, 27)) {
          key = 27;
          break;
        }
      } else if (m.action == MouseAction::Drag && inside) {
        // A drag moves the bar with it, so a release after the drag chooses the cell the drag last
        // reached.
        column = c;
        row = r;
      } else if (m.action == MouseAction::Release && inside && pressedHere && c == column && r == row &&
                 Contains(layout.exitChars, 13)) {
        // Reached only when 13 is an exit char; the mouse choice then returns as Enter.
        key = 13;
        break;
      }
      continue;
    }
    if (e.kind != InputKind::Key) continue;
    key = e.key;
    // A key between press and release means the release chooses nothing.
    pressedHere = false;
    if (key < 256) {
      // Exit keys and hotkeys are compared upper-cased, and the upper-cased byte is what is
      // returned.
      const uint8_t k = UpCaseChar(static_cast<uint8_t>(key));
      key = k;
      if (Contains(layout.exitChars, k)) break;
      // Hotkeys work only in a one-column grid, and only after the exit keys have been checked, so
      // an exit key wins. With hotkeys "LSQ", S selects row 2 and returns 13.
      if (columns == 1 && k != 0) {
        const size_t at = layout.hotkeys.find(static_cast<char>(k));
        if (at != std::string_view::npos && static_cast<int>(at) < grid.rows) {
          row = static_cast<int>(at) + 1;
          key = 13;  // as if Enter had been pressed on that row
          break;
        }
      }
      continue;
    }
    const uint8_t sc = static_cast<uint8_t>(key - 256);
    // Arrows are handled before exitScans, so listing one there never ends the choice.
    if (sc == scan::Up || sc == scan::Down || sc == scan::Left || sc == scan::Right) {
      Step(sc, columns, grid.rows, column, row);
      continue;
    }
    // Other extended keys are ignored.
    if (Contains(layout.exitScans, sc)) break;
  }
  if (layout.leaveBar) grid.Paint(column, row, true);
  gGridChooser.LastKey = key;
  return key;
}

void UseSubmenuColours(GridLayout& layout) {
  layout.plainFore = gEditor.SUBMENUFG;
  layout.plainBack = gEditor.SUBMENUBG;
  layout.barFore = gEditor.SUBMENUHIFG;
  layout.barBack = gEditor.SUBMENUHIBG;
  layout.hotPlain = static_cast<uint8_t>(13 + 16 * gEditor.SUBMENUBG);
  layout.hotBar = static_cast<uint8_t>(13 + 16 * gEditor.SUBMENUHIBG);
}
