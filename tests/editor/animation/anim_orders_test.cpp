/*
 * Checks the cell order each animation method gives for a rectangle. The helpers below test that
 * every cell comes exactly once and compare the first cells of an order. The cases cover the chess
 * quadrant passes, circles that grow ring by ring, cells the eligibility test refuses, random
 * orders driven by a supplied source, and empty rectangles.
 */
#include "editor/animation/anim_orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Cells = std::vector<OrderCell>;

// An eligibility test that admits every cell.
bool Any(int, int) { return true; }

// The random source always answers 0, so the result depends only on the method, the rectangle and
// the eligibility test.
Cells Order(AnimOrder order, OrderRect r, EligibleFn eligible = Any) {
  return OrderCells(order, r, eligible, [](int) { return 0; });
}

// Clamps n to the size, so a result shorter than expected compares as unequal instead of reading
// past its end.
Cells FirstOf(const Cells& cells, size_t n) { return Cells(cells.begin(), cells.begin() + std::min(n, cells.size())); }

// Every cell of the rectangle exactly once.
void ExpectEachCellOnce(const Cells& cells, OrderRect r) {
  std::set<std::pair<int, int>> seen;
  for (const OrderCell& c : cells) {
    EXPECT_TRUE(c.x >= r.x1 && c.x <= r.x2 && c.y >= r.y1 && c.y <= r.y2) << c.x << "," << c.y;
    EXPECT_TRUE(seen.insert({c.x, c.y}).second) << "twice: " << c.x << "," << c.y;
  }
  // Together with the bounds and duplicate checks, the count proves no cell is missing: for {1, 2,
  // 3, 4} that is 3 * 3 = 9.
  EXPECT_EQ(seen.size(), static_cast<size_t>((r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1)));
}

struct FirstCellsCase {
  const char* name;
  AnimOrder order;
  OrderRect rect;
  Cells first;
};

TEST(AnimOrders, EachMethodStartsWhereItShould) {
  const OrderRect small{1, 2, 3, 4};  // columns 1..3, screen rows 2..4
  const FirstCellsCase cases[] = {
      {"left to right: by columns, each top down", AnimOrder::LeftToRight, small,
       {{1, 2}, {1, 3}, {1, 4}, {2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 3}, {3, 4}}},
      {"right to left: from the last column", AnimOrder::RightToLeft, small,
       {{3, 2}, {3, 3}, {3, 4}, {2, 2}, {2, 3}, {2, 4}, {1, 2}}},
      {"top down: by rows", AnimOrder::TopDown, small, {{1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}}},
      {"bottom up: from the last row, each left to right", AnimOrder::BottomUp, small,
       {{1, 4}, {2, 4}, {3, 4}, {1, 3}, {2, 3}}},
      {"diagonal: groups of equal x + y, each by column", AnimOrder::Diagonal, {1, 1, 3, 3},
       {{1, 1}, {1, 2}, {2, 1}, {1, 3}, {2, 2}, {3, 1}, {2, 3}, {3, 2}, {3, 3}}},
      {"chess: the squares of the other colour first", AnimOrder::Chess, {1, 1, 8, 8},
       {{5, 1}, {6, 1}, {7, 1}, {8, 1}, {5, 2}}},
      // Odd screen rows fill from the right, even ones from the left.
      {"grid: rows of either parity from opposite sides", AnimOrder::Grid, {1, 1, 4, 2},
       {{4, 1}, {1, 2}, {3, 1}, {2, 2}, {2, 1}, {3, 2}, {1, 1}, {4, 2}}},
      {"grid on a rectangle starting on an even row", AnimOrder::Grid, {3, 2, 5, 3},
       {{3, 2}, {5, 3}, {4, 2}, {4, 3}, {5, 2}, {3, 3}}},
      {"circle: the centre alone first", AnimOrder::CircleVga, {1, 1, 5, 5}, {{3, 3}, {2, 2}, {2, 3}, {2, 4}}},
      {"unmark: every cell by columns", AnimOrder::Unmark, small, {{1, 2}, {1, 3}, {1, 4}, {2, 2}}},
  };
  // Only the opening cells are given per case; full coverage is checked separately for each.
  for (const FirstCellsCase& c : cases) {
    const Cells cells = Order(c.order, c.rect);
    EXPECT_EQ(FirstOf(cells, c.first.size()), c.first) << c.name;
    ExpectEachCellOnce(cells, c.rect);
  }
}

TEST(AnimOrders, ChessTakesTwoSquaresThenTheOtherTwo) {
  const Cells cells = Order(AnimOrder::Chess, {1, 1, 8, 8});
  ASSERT_EQ(cells.size(), 64u);
  // The first pass: top right and bottom left, row by row.
  for (size_t i = 0; i < 32; ++i) {
    const OrderCell c = cells[i];
    const bool topRight = c.x >= 5 && c.y <= 4, bottomLeft = c.x <= 4 && c.y >= 5;
    EXPECT_TRUE(topRight || bottomLeft) << i << ": " << c.x << "," << c.y;
  }
  // The 8 x 8 board splits into four 4 x 4 squares. The 16 top-right cells come first, so
  // bottom-left starts at index 16. The second pass starts top-left at 32, reaches its second row
  // after four cells at 36, and moves to bottom-right at 48.
  EXPECT_EQ(cells[16], (OrderCell{1, 5}));
  EXPECT_EQ(cells[32], (OrderCell{1, 1}));
  EXPECT_EQ(cells[36], (OrderCell{1, 2}));
  EXPECT_EQ(cells[48], (OrderCell{5, 5}));
}

// The ring a cell falls in: the smallest whole radius it is nearer than.
int Ring(OrderCell c, double cx, double cy, double rowScale) {
  // rowScale stretches vertical distance. A distance of 1.5 floors to 1 and lands in ring 2; the
  // centre itself, at distance 0, is ring 1.
  const double d = std::hypot(c.x - cx, rowScale * (c.y - cy));
  return static_cast<int>(std::floor(d)) + 1;
}

TEST(AnimOrders, CirclesGrowFromTheCentre) {
  struct Case {
    AnimOrder order;
    OrderRect rect;
    double rowScale;
  } cases[] = {
      {AnimOrder::CircleVga, {1, 1, 5, 5}, 1.0},
      {AnimOrder::CircleVga, {10, 3, 30, 12}, 1.0},
      {AnimOrder::CircleCga, {1, 1, 9, 5}, 2.0},
      {AnimOrder::CircleCga, {5, 2, 60, 20}, 2.0},
  };
  for (const Case& c : cases) {
    const Cells cells = Order(c.order, c.rect);
    ExpectEachCellOnce(cells, c.rect);
    // The centre may fall between cells: {10, 3, 30, 12} gives cx 20 and cy 7.5.
    const double cx = (c.rect.x1 + c.rect.x2) / 2.0, cy = (c.rect.y1 + c.rect.y2) / 2.0;
    // The first cell is one of the nearest to the centre.
    auto d = [&](OrderCell o) { return std::hypot(o.x - cx, c.rowScale * (o.y - cy)); };
    for (const OrderCell& other : cells) ASSERT_LE(d(cells.front()), d(other));
    // Rings never shrink along the order, though cells within one ring may come in any order.
    for (size_t i = 1; i < cells.size(); ++i)
      ASSERT_LE(Ring(cells[i - 1], cx, cy, c.rowScale), Ring(cells[i], cx, cy, c.rowScale)) << i;
    // The far corners come with the last ring.
    const int last = Ring(cells.back(), cx, cy, c.rowScale);
    for (OrderCell corner : {OrderCell{c.rect.x1, c.rect.y1}, OrderCell{c.rect.x2, c.rect.y2}})
      EXPECT_EQ(Ring(corner, cx, cy, c.rowScale), last);
  }
}

TEST(AnimOrders, TheNarrowCircleReachesRowsLaterThanColumns) {
  const OrderRect r{1, 1, 9, 5};  // centre (5, 3)
  // The position of a cell in an order, or the size of the order when the cell is absent.
  auto at = [](const Cells& cells, OrderCell c) { return std::find(cells.begin(), cells.end(), c) - cells.begin(); };
  const Cells vga = Order(AnimOrder::CircleVga, r), cga = Order(AnimOrder::CircleCga, r);
  // One row up is as near as one column over on the square screen, and
  // twice as far on the narrow one.
  EXPECT_LT(at(vga, {5, 2}), at(vga, {6, 3}));
  EXPECT_GT(at(cga, {5, 2}), at(cga, {6, 3}));
}

TEST(AnimOrders, CellsThatMayNotBeAddedArePassedOver) {
  // Already in the sequence, or outside an elliptical region.
  auto eligible = [](int x, int y) { return !(x == 2 && y == 3) && !(x == 1 && y == 1); };
  const OrderRect r{1, 1, 3, 3};
  for (AnimOrder order : kAnimOrders) {
    // Unmark takes every cell whatever the eligibility test says; the last line of this test shows
    // it.
    if (order == AnimOrder::Unmark) continue;
    std::mt19937 rng(7);
    const Cells cells = OrderCells(order, r, eligible, [&](int k) { return static_cast<int>(rng() % k); });
    // Two of the nine cells are refused, (2,3) and (1,1), leaving 7 for every other method,
    // including Random.
    EXPECT_EQ(cells.size(), 7u) << static_cast<int>(order);
    for (const OrderCell& c : cells) EXPECT_TRUE(eligible(c.x, c.y)) << static_cast<int>(order);
  }
  EXPECT_EQ(Order(AnimOrder::Unmark, r, eligible).size(), 9u);
}

// A fixed seed gives a repeatable order, so two calls with one seed can be compared.
Cells RandomOrder(unsigned seed, OrderRect r) {
  std::mt19937 rng(seed);
  return OrderCells(AnimOrder::Random, r, Any, [&](int k) { return static_cast<int>(rng() % k); });
}

TEST(AnimOrders, RandomTakesEveryCellOnceAndFollowsItsSeed) {
  const OrderRect r{3, 2, 14, 7};
  const Cells a = RandomOrder(1, r);
  ExpectEachCellOnce(a, r);
  EXPECT_EQ(RandomOrder(1, r), a);
  EXPECT_NE(RandomOrder(2, r), a);
  // Not one of the orderly methods in disguise.
  EXPECT_NE(a, Order(AnimOrder::LeftToRight, r));
  EXPECT_NE(a, Order(AnimOrder::TopDown, r));
}

TEST(AnimOrders, RandomDrawsTheColumnBeforeTheRow) {
  // The source answers these in turn: (x1 + 1, y1), (x1, y1), (x1, y1 + 1), ...
  const int answers[] = {1, 0, 0, 0, 0, 1, 1, 1};
  size_t next = 0;
  // Each draw takes two answers, a column offset and then a row offset: (1,0) gives (2,1), (0,0)
  // gives (1,1), (0,1) gives (1,2) and (1,1) gives (2,2).
  const Cells cells = OrderCells(AnimOrder::Random, {1, 1, 2, 2}, Any, [&](int) { return answers[next++ % 8]; });
  EXPECT_EQ(cells, (Cells{{2, 1}, {1, 1}, {1, 2}, {2, 2}}));
}

TEST(AnimOrders, AnEmptyRectangleGivesNothing) {
  // x2 = 4 is left of x1 = 5, so the rectangle has no columns.
  for (AnimOrder order : kAnimOrders) EXPECT_TRUE(Order(order, {5, 5, 4, 5}).empty());
}

}  // namespace
