// The orders in which the animation menu adds the cells of a marked
// rectangle to the sequence. Pure: the rectangle is in screen columns and
// rows, which cells may still be added is asked of `eligible` (not yet in
// the sequence, inside the marked region), and the random order draws from
// `random`. The result lists each cell the method adds, once, in order.
#pragma once
#include <functional>
#include <vector>

enum class AnimOrder {
  LeftToRight,  // by columns from the left, each column top down
  RightToLeft,  // by columns from the right, each column top down
  TopDown,      // by rows from the top, each row left to right
  BottomUp,     // by rows from the bottom, each row left to right
  Random,
  Chess,     // 4 x 4 squares: one colour of the board, then the other
  Diagonal,  // by x + y
  CircleVga,  // outwards from the centre
  CircleCga,  // outwards from the centre, rows counting double
  Grid,       // by columns; odd and even screen rows from opposite sides
  Unmark,     // every cell by columns: taken out again
};

// The eleven items of the animation menu, in their order.
inline constexpr AnimOrder kAnimOrders[] = {
    AnimOrder::LeftToRight, AnimOrder::RightToLeft, AnimOrder::TopDown,   AnimOrder::BottomUp,
    AnimOrder::Random,      AnimOrder::Chess,       AnimOrder::Diagonal,  AnimOrder::CircleVga,
    AnimOrder::CircleCga,   AnimOrder::Grid,        AnimOrder::Unmark,
};

struct OrderCell {
  int x = 0, y = 0;  // screen column and row
  bool operator==(const OrderCell&) const = default;
};

struct OrderRect {
  int x1 = 1, y1 = 1, x2 = 1, y2 = 1;  // columns x1..x2, rows y1..y2
};

// random(k): a uniform integer 0..k-1.
using RandomFn = std::function<int(int k)>;
using EligibleFn = std::function<bool(int x, int y)>;

// The cells `order` adds, in the order it adds them. Unmark lists every
// cell of the rectangle (by columns) whatever `eligible` says: those are
// the cells it takes out.
std::vector<OrderCell> OrderCells(AnimOrder order, const OrderRect& rect, const EligibleFn& eligible,
                                  const RandomFn& random);
