// Shift-Tab goes to the tab stop before the cursor (columns 1, t + 1,
// 2t + 1, ...) whatever the tab size.
#include <gtest/gtest.h>

#include "editor/core/typing.h"

namespace {

TEST(TabStops, PreviousStopForEveryTabSize) {
  struct Case {
    int x, tabSize, expected;
  };
  const Case cases[] = {
      {14, 8, 9}, {9, 8, 1},  {10, 8, 9}, {2, 8, 1},  {1, 8, 0},  {5, 3, 4},  {4, 3, 1},
      {80, 3, 79}, {80, 79, 1}, {80, 1, 79}, {3, 1, 2}, {41, 10, 31}, {42, 10, 41},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PreviousTabStop(c.x, c.tabSize), c.expected) << "column " << c.x << ", tab size " << c.tabSize;
}

}  // namespace
