// The status line on the last row: its fields, the change mark, and where
// the product text and the clock go with and without WATCHVISIBLE.
#include <gtest/gtest.h>

#include "common/editor_state.h"
#include "tests/support/editor_harness.h"

namespace {

TEST(StatusLineLayout, ProductTextAndClockFollowWatchVisible) {
  struct Case {
    bool watch;
    int product;  // first column of "TXQ v1.22"
  };
  for (const Case c : {Case{false, 71}, Case{true, 62}}) {
    SCOPED_TRACE(c.watch);
    EditorHarness ed;
    static bool watch;
    watch = c.watch;
    ed.Start({}, [] { gEditor.WATCHVISIBLE = watch; });
    const std::string row = ed.Row(25);
    EXPECT_EQ(row.substr(0, 22), "X: 1 Y:  1 P:1  IN  X ");
    EXPECT_EQ(row.substr(22, 7), " COLOR ");
    EXPECT_EQ(row.substr(static_cast<size_t>(c.product - 1), 9), "TXQ v1.22");
    EXPECT_EQ(ScreenAttrAt(c.product, 25), 14 + 16 * gEditor.STATBG);
    if (c.watch) {
      EXPECT_EQ(row.substr(70, 1), " ");
      EXPECT_EQ(row.substr(71, 6), "12:00:");
      EXPECT_EQ(row.substr(79, 1), " ");
    } else {
      EXPECT_EQ(row.substr(79, 1), " ");
    }
    // An unchanged page shows a space for the change mark, a changed one "*".
    EXPECT_EQ(row.substr(15, 1), " ");
    ed.Keys("a");
    EXPECT_EQ(ed.Text(16, 25, 1), "*");
    EXPECT_EQ(ed.Text(c.product, 25, 9), "TXQ v1.22");
  }
}

}  // namespace
