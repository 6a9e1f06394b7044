// The pen's join table and its drawing step: which box-drawing character a
// step writes from where the pen came, where it goes and what the cell holds.
#include "editor/core/line_joins.h"

#include <gtest/gtest.h>

namespace {

// Styles 1 to 4 pair a vertical line type with a horizontal one (1 single, 2 double), so style 3
// has double verticals with single horizontals and style 4 the reverse. StyleOfTypes must undo
// TypesOfStyle for every style.
TEST(LineJoins, StylesAndLineTypesMapBothWays) {
  struct Case {
    int style, vertical, horizontal;
  };
  const Case cases[] = {{1, 1, 1}, {2, 2, 2}, {3, 2, 1}, {4, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    EXPECT_EQ(TypesOfStyle(c.style).vertical, c.vertical);
    EXPECT_EQ(TypesOfStyle(c.style).horizontal, c.horizontal);
    EXPECT_EQ(StyleOfTypes(c.vertical, c.horizontal), c.style);
  }
}

// The masks are every combination of two or more of the four join bits. Each row of chars follows
// that mask order for one style, so a character appears in two rows whenever both styles share its
// line type.
TEST(LineJoins, TableHoldsEveryJoinOfEveryStyle) {
  // Masks 3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15 in order.
  const int masks[] = {3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15};
  const int chars[4][11] = {
      {191, 196, 218, 194, 217, 179, 180, 192, 193, 195, 197},
      {187, 205, 201, 203, 188, 186, 185, 200, 202, 204, 206},
      {183, 196, 214, 210, 189, 186, 182, 211, 208, 199, 215},
      {184, 205, 213, 209, 190, 179, 181, 212, 207, 198, 216},
  };
  for (int style = 1; style <= 4; ++style)
    for (int i = 0; i < 11; ++i) EXPECT_EQ(JoinChar(style, masks[i]), chars[style - 1][i]) << style << " " << masks[i];
  // A mask with no bit or only one bit set is a lone line end, which has no join character, and
  // JoinChar returns 0 for it in every style.
  for (int style = 1; style <= 4; ++style)
    for (int single : {0, 1, 2, 4, 8}) EXPECT_EQ(JoinChar(style, single), 0) << style << " " << single;
}

// LowestStyleOf finds the smallest style whose table row holds the character, and 0 for a
// character in no row. For example, 196 is mask 5 in rows 1 and 3, so it gives 1.
TEST(LineJoins, LowestStyleOfACharacter) {
  struct Case {
    uint8_t ch;
    int style;
  };
  // 196 is in styles 1 and 3, 205 in 2 and 4, 179 in 1 and 4.
  const Case cases[] = {{196, 1}, {205, 2}, {179, 1}, {186, 2}, {215, 3}, {216, 4}, {'a', 0}, {' ', 0}};
  for (const Case& c : cases) EXPECT_EQ(LowestStyleOf(c.ch), c.style) << int(c.ch);
}

// DrawStepChar combines the joins already shown by the cell's character with where the pen came
// from and where it goes, and draws the new arms in the pen's line types. For example, going down
// through 196 (style 1, mask 5) gives 197, which is style 1 mask 15.
TEST(LineJoins, DrawingStepJoinsWithTheCellAndTheWayThePenCame) {
  struct Case {
    const char* what;
    DrawStepInput in;
    uint8_t expected;
  };
  const LineTypes single{1, 1}, dbl{2, 2};
  const Case cases[] = {
      {"first step right from an empty cell", {' ', 0, kJoinRight, single, false, false}, 196},
      {"first step down from an empty cell, double", {' ', 0, kJoinDown, dbl, false, false}, 186},
      {"right then right", {' ', kJoinLeft, kJoinRight, single, false, true}, 196},
      {"right then down: a corner", {' ', kJoinLeft, kJoinDown, single, false, true}, 191},
      {"down then left: a double corner", {' ', kJoinUp, kJoinLeft, dbl, true, false}, 188},
      {"crossing a single vertical with a double pen", {179, kJoinLeft, kJoinRight, dbl, false, true}, 216},
      {"crossing a double vertical with a single pen", {186, kJoinLeft, kJoinRight, single, false, true}, 215},
      {"going down through a single horizontal", {196, kJoinUp, kJoinDown, single, true, false}, 197},
      {"a double pen going down through a single horizontal", {196, kJoinUp, kJoinDown, dbl, true, false}, 215},
      {"stopping on a single horizontal from above: a tee", {196, 0, kJoinUp, single, false, false}, 193},
      {"ending on a corner makes a tee", {191, kJoinLeft, kJoinRight, single, false, true}, 194},
  };
  for (const Case& c : cases) EXPECT_EQ(DrawStepChar(c.in), c.expected) << c.what;
}

// The join recorded in the next cell points back at the cell just left, so a step right becomes a
// join left there.
TEST(LineJoins, TheNextCellConnectsBack) {
  EXPECT_EQ(OppositeJoin(kJoinUp), kJoinDown);
  EXPECT_EQ(OppositeJoin(kJoinDown), kJoinUp);
  EXPECT_EQ(OppositeJoin(kJoinLeft), kJoinRight);
  EXPECT_EQ(OppositeJoin(kJoinRight), kJoinLeft);
}

}  // namespace
