// Exchange attr's pick cell in the running editor: while the user decides,
// the cell under the cursor keeps changing colour, always in colours that
// show its character, and gets its own colour back when a key comes.
#include <gtest/gtest.h>

#include <set>

#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "platform/screen_memory.h"
#include "tests/support/editor_harness.h"

namespace {

TEST(ExchangeAttrPick, TheCellFlickersInVisibleColoursWhileWaiting) {
  EditorHarness ed;
  ed.Start({}, [] { gEditor.INVERTUNDERCURSOR = false; });
  ed.Keys("abc" + Ext(scan::Home));
  // The block "abc", then Exchange attr from the list: the cursor goes back
  // to where block mode started, on the "a".
  ASSERT_TRUE(ed.Key(scan::AltK));
  ed.Keys("b" + Ext(scan::Right) + Ext(scan::Right) + "e" + "e");
  ASSERT_NE(ed.Row(25).find("EXCHANGEATTR - Move to the attribute to replace"), std::string::npos) << ed.Row(25);
  const int x = ed.CursorCol(), y = ed.CursorRow();
  ASSERT_EQ(ScreenText(x, y, 1), "a");
  std::set<uint8_t> seen;
  for (int i = 0; i < 30; ++i) {
    ed.session().Pause(150);
    ed.session().WaitUntilWaiting();
    const uint8_t attr = ScreenAttrAt(x, y);
    EXPECT_NE(attr & 0x0F, attr >> 4) << "the character would not show in " << std::hex << int(attr);
    EXPECT_EQ(attr & 0x80, 0);
    seen.insert(attr);
  }
  EXPECT_GE(seen.size(), 10u);
  // A key puts the cell's own colour back.
  ed.Key(scan::Right);
  EXPECT_EQ(ScreenAttrAt(x, y), 0x0E);
}

}  // namespace
