// Helpers for the menu tests: commands that the menus hand to the editing
// loop recorded instead of run, snapshots of the whole screen memory, and a
// picture to open the menus over.
#pragma once
#include <string>
#include <vector>

#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "editor/core/editor_keys.h"
#include "editor/core/menu_bar.h"
#include "platform/screen_memory.h"
#include "tests/support/editor_harness.h"

namespace menutest {

inline std::vector<CommandId> gRanCommands;

template <CommandId Id>
bool RecordCommand(CommandArg&) {
  gRanCommands.push_back(Id);
  return true;
}

// These commands only record that they ran.
template <CommandId... Ids>
void RecordCommands() {
  gRanCommands.clear();
  (RegisterCommand({Ids, RecordCommand<Ids>}), ...);
}

inline std::vector<Cell> Snapshot() { return {gScreen.cells, gScreen.cells + kScreenMaxRows * kScreenCols}; }

// The first cell of rows first..last that differs, as "(x, y)", or empty
// when none does.
inline std::string FirstDifferenceInRows(const std::vector<Cell>& a, const std::vector<Cell>& b, int first, int last) {
  for (int y = first; y <= last; ++y)
    for (int x = 1; x <= kScreenCols; ++x) {
      const size_t i = static_cast<size_t>(y - 1) * kScreenCols + static_cast<size_t>(x - 1);
      if (a.at(i) != b.at(i)) return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  return "";
}

// The same for the whole screen memory.
inline std::string FirstDifference(const std::vector<Cell>& a, const std::vector<Cell>& b) {
  return FirstDifferenceInRows(a, b, 1, kScreenMaxRows);
}

// Fills the viewport rows 2..rows+1 with text in changing colours, so a
// popup that fails to put back what was under it shows.
inline void TypePicture(EditorHarness& ed, int rows) {
  std::string keys;
  for (int r = 0; r < rows; ++r)
    for (int x = 0; x < kScreenCols; ++x) keys += static_cast<char>('a' + (r * 7 + x) % 26);
  ed.Keys(keys);
  ed.Keys(Ext(scan::CtrlHome));
}

// The attribute of the highlighted menu title and the title it is on (0: none).
inline int HighlightedTitle(uint8_t titleAttr) {
  for (int t = 1; t <= kMenuTitleCount; ++t) {
    int first = 0, last = 0;
    MenuTitleSpan(t, &first, &last);
    if (ScreenAttrAt(last, 1) == titleAttr) return t;
  }
  return 0;
}

inline uint8_t ColourAttr(int fg, int bg) { return static_cast<uint8_t>(fg + 16 * bg); }
inline uint8_t SubmenuAttr() { return ColourAttr(gEditor.SUBMENUFG, gEditor.SUBMENUBG); }
inline uint8_t SubmenuHiAttr() { return ColourAttr(gEditor.SUBMENUHIFG, gEditor.SUBMENUHIBG); }

inline const std::string kF10 = Ext(scan::F10);
inline const std::string kEsc = "\x1B";
inline const std::string kEnter = "\r";
inline const std::string kUp = Ext(scan::Up);
inline const std::string kDown = Ext(scan::Down);
inline const std::string kLeft = Ext(scan::Left);
inline const std::string kRight = Ext(scan::Right);

}  // namespace menutest
