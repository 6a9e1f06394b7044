// The grid chooser behind the character chart, the option popups, the block
// command list and the pick lists: a highlight that the arrow keys move over a
// grid of cells whose texts the caller has already written. It paints only
// attributes.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

struct GridLayout {
  int x1 = 1, y1 = 1, x2 = 1, y2 = 1;  // one grid row per screen row
  int columns = 1;                      // each (x2 - x1 + 1) / columns cells wide
  std::string_view exitChars;           // ordinary keys (upper-cased) that end the choice
  std::string_view exitScans;           // scan codes of extended keys that end it
  std::string_view hotkeys;             // one character per grid row
  bool hotkeyMode = false;              // mark each row's hotkey character
  uint8_t plainFore = 15, plainBack = 1;
  uint8_t barFore = 14, barBack = 3;
  uint8_t hotPlain = 13 + 16 * 1;  // attribute of a hotkey on a plain row
  uint8_t hotBar = 13 + 16 * 3;    // attribute of a hotkey under the bar
  // Called with (column, row) before every key while the flag is set, for
  // example to show what the highlighted cell stands for.
  std::function<void(int, int)> callback;
  bool callFlag = false;
  bool leaveBar = true;  // the chosen cell stays highlighted at the end
};

struct GridChooserState {
  // The key that ended the last choice: an ordinary byte (13 also for a
  // hotkey, 27 = cancelled) or 256 + the scan code of an extended key.
  int LastKey = 0;
};

extern GridChooserState gGridChooser;

void ResetGridChooser();

// The colours of the pull-down menus and popups (SUBMENUFG, SUBMENUBG, their
// highlight, and the hotkeys in magenta on either background).
void UseSubmenuColours(GridLayout& layout);

// Lets the user move over the grid from (column, row), both 1-based, until an
// exit key; column and row hold the cell chosen last. Returns the last key.
int GridChooser(const GridLayout& layout, int& column, int& row);
