// The grid chooser on its own: moving and wrapping, exit keys, hotkeys and
// the colours it paints.
#include "editor/core/grid_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/screen_access.h"
#include "platform/headless_session.h"
#include "platform/key_codes.h"

namespace {

std::string Ext(uint8_t sc) { return std::string{'\0', static_cast<char>(sc)}; }
const std::string kUp = Ext(scan::Up), kDown = Ext(scan::Down), kLeft = Ext(scan::Left), kRight = Ext(scan::Right);

struct Outcome {
  int key = 0, column = 0, row = 0;
  std::vector<std::pair<int, int>> visited;  // what the callback saw
};

// Runs the chooser on the headless machine with the keys typed into it.
Outcome Choose(GridLayout layout, int column, int row, const std::string& keys) {
  static GridLayout s;
  static Outcome out;
  static int c0, r0;
  s = layout;
  out = Outcome{};
  c0 = column;
  r0 = row;
  s.callback = [](int c, int r) { out.visited.emplace_back(c, r); };
  s.callFlag = true;
  HeadlessSession session;
  session.Start([] {
    int c = c0, r = r0;
    out.key = GridChooser(s, c, r);
    out.column = c;
    out.row = r;
    return 0;
  });
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == '\0')
      session.Extended(static_cast<uint8_t>(keys[++i]));
    else
      session.Type(keys.substr(i, 1));
  }
  session.Finish();
  return out;
}

GridLayout ChooserGrid(int columns, int rows) {
  GridLayout layout;
  layout.x1 = 11;
  layout.y1 = 5;
  layout.x2 = 10 + 4 * columns;
  layout.y2 = 4 + rows;
  layout.columns = columns;
  layout.exitChars = "\r\x1B";
  return layout;
}

TEST(GridChooser, ArrowsMoveAndCarryOverTheEdges) {
  struct Case {
    int columns, rows;
    int column, row;  // start
    std::string keys;
    int endColumn, endRow;
  };
  const Case cases[] = {
      {3, 2, 1, 1, kRight + kRight, 3, 1},
      {3, 2, 3, 1, kRight, 1, 2},  // next row
      {3, 2, 3, 2, kRight, 1, 1},  // after the last row the first
      {3, 2, 1, 2, kLeft, 3, 1},   // previous row
      {3, 2, 1, 1, kLeft, 3, 2},
      {3, 2, 2, 2, kDown, 3, 1},   // next column
      {3, 2, 3, 2, kDown, 1, 1},
      {3, 2, 2, 1, kUp, 1, 2},     // previous column
      {3, 2, 1, 1, kUp, 3, 2},
      {1, 4, 1, 4, kDown, 1, 1},   // one column: no carry into columns
      {1, 4, 1, 2, kLeft + kRight, 1, 2},  // ... nor rows
      {4, 1, 4, 1, kRight, 1, 1},  // one row
      {4, 1, 2, 1, kUp + kDown, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows << " from " << c.column << "," << c.row);
    const Outcome o = Choose(ChooserGrid(c.columns, c.rows), c.column, c.row, c.keys + "\r");
    EXPECT_EQ(o.key, 13);
    EXPECT_EQ(o.column, c.endColumn);
    EXPECT_EQ(o.row, c.endRow);
  }
}

TEST(GridChooser, ExitKeysHotkeysAndTheLastKey) {
  struct Case {
    std::string keys;
    int key, row;
  };
  GridLayout layout = ChooserGrid(1, 4);
  const std::string exitScans(1, static_cast<char>(scan::PgDn));
  layout.exitChars = "\r\x1B ";
  layout.exitScans = exitScans;
  layout.hotkeys = "ABCD";
  const Case cases[] = {
      {"\x1B", 27, 1},
      {kDown + " ", ' ', 2},
      {"c", 13, 3},  // a hotkey, upper-cased, chooses its row as Enter would
      {"x" + kDown + Ext(scan::F1) + "\r", 13, 2},  // other keys are ignored
      {Ext(scan::PgDn), 256 + scan::PgDn, 1},
  };
  for (const Case& c : cases) {
    const Outcome o = Choose(layout, 1, 1, c.keys);
    EXPECT_EQ(o.key, c.key);
    EXPECT_EQ(gGridChooser.LastKey, c.key);
    EXPECT_EQ(o.row, c.row);
  }
  // In a grid of several columns the hotkeys do not choose.
  layout = ChooserGrid(2, 4);
  layout.hotkeys = "ABCD";
  EXPECT_EQ(Choose(layout, 1, 1, "C\x1B").row, 1);
}

TEST(GridChooser, PaintsPlainBarAndHotkeyColoursAndCallsBackBeforeEachKey) {
  GridLayout layout = ChooserGrid(1, 3);
  layout.hotkeys = "MCD";
  layout.hotkeyMode = true;
  layout.plainFore = 15;
  layout.plainBack = 1;
  layout.barFore = 14;
  layout.barBack = 3;
  layout.hotPlain = 13 + 16 * 1;
  layout.hotBar = 13 + 16 * 3;
  HeadlessSession session;
  static GridLayout s;
  s = layout;
  session.Start([] {
    PutText(11, 5, " Move");
    PutText(11, 6, " Copy");
    PutText(11, 7, " Del");
    int c = 1, r = 2;
    GridChooser(s, c, r);
    return 0;
  });
  EXPECT_EQ(ScreenAttrAt(11, 6), 14 + 16 * 3);  // the bar on row 2
  EXPECT_EQ(ScreenAttrAt(12, 6), 13 + 16 * 3);  // its hotkey C
  EXPECT_EQ(ScreenAttrAt(12, 5), 13 + 16 * 1);  // M of a plain row
  EXPECT_EQ(ScreenAttrAt(13, 5), 15 + 16 * 1);
  EXPECT_EQ(ScreenAttrAt(12, 7), 13 + 16 * 1);  // D
  session.Type("\r");
  // The chosen row stays under the bar.
  EXPECT_EQ(ScreenAttrAt(13, 6), 14 + 16 * 3);

  const Outcome o = Choose(ChooserGrid(2, 2), 1, 1, kRight + kDown + "\r");
  const std::vector<std::pair<int, int>> visited = {{1, 1}, {2, 1}, {2, 2}};
  EXPECT_EQ(o.visited, visited);
}

}  // namespace
