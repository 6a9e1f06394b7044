/*
 * Turns a rectangle and an order into the list of cells to add. Each traversal feeds cells to an
 * Adder, which drops any cell already taken or refused by the eligible function, so revisiting a
 * cell costs nothing and the result has no duplicates. Unmark alone skips the Adder and lists
 * every cell. An inverted rectangle gives no cells, and so does Random without a random function.
 */
#include "editor/animation/anim_orders.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Collects cells once each: a method may visit a cell again (the circles
// go over the inner cells with every ring), and one added is no longer
// eligible.
class Adder {
 public:
  // Holds eligible by reference, so the function must outlive the Adder; OrderCells keeps both for
  // one call. Index assumes every cell passed lies inside r.
  Adder(const OrderRect& r, const EligibleFn& eligible)
      : r_(r), eligible_(eligible), taken_(Width() * Height(), false) {}

  size_t Width() const { return static_cast<size_t>(r_.x2 - r_.x1 + 1); }
  size_t Height() const { return static_cast<size_t>(r_.y2 - r_.y1 + 1); }

  bool Eligible(int x, int y) const {
    return !taken_[Index(x, y)] && (!eligible_ || eligible_(x, y));
  }
  void Add(int x, int y) {
    if (!Eligible(x, y)) return;
    taken_[Index(x, y)] = true;
    cells_.push_back({x, y});
  }
  // Moves the list out, so it is meant to be called once, at the end.
  std::vector<OrderCell> Take() { return std::move(cells_); }

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y - r_.y1) * Width() + static_cast<size_t>(x - r_.x1);
  }

  OrderRect r_;
  const EligibleFn& eligible_;
  std::vector<bool> taken_;
  std::vector<OrderCell> cells_;
};

void ByColumns(Adder& a, const OrderRect& r, bool fromRight) {
  for (int i = 0; i <= r.x2 - r.x1; ++i) {
    const int x = fromRight ? r.x2 - i : r.x1 + i;
    for (int y = r.y1; y <= r.y2; ++y) a.Add(x, y);
  }
}

void ByRows(Adder& a, const OrderRect& r, bool fromBottom) {
  for (int i = 0; i <= r.y2 - r.y1; ++i) {
    const int y = fromBottom ? r.y2 - i : r.y1 + i;
    for (int x = r.x1; x <= r.x2; ++x) a.Add(x, y);
  }
}

// Counts the eligible cells first, then draws positions until that many have been added; a draw
// outside the rectangle or on a taken or refused cell is simply drawn again.
void RandomCells(Adder& a, const OrderRect& r, const RandomFn& random) {
  int n = 0;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      if (a.Eligible(x, y)) ++n;
  const int w = r.x2 - r.x1 + 1, h = r.y2 - r.y1 + 1;
  while (n > 0) {
    // The column is drawn before the row.
    const int x = r.x1 + random(w);
    const int y = r.y1 + random(h);
    if (x < r.x1 || x > r.x2 || y < r.y1 || y > r.y2 || !a.Eligible(x, y)) continue;
    a.Add(x, y);
    --n;
  }
}

// Squares of 4 by 4 counted from the top left corner; the first pass adds cells whose square
// column and square row differ in parity. Example: offset (5, 1) lies in square column 1, row 0,
// so it comes in the first pass.
void ChessCells(Adder& a, const OrderRect& r) {
  for (const bool sameParity : {false, true})
    for (int y = r.y1; y <= r.y2; ++y)
      for (int x = r.x1; x <= r.x2; ++x)
        if ((((x - r.x1) / 4) % 2 == ((y - r.y1) / 4) % 2) == sameParity) a.Add(x, y);
}

// Each diagonal runs with x growing and y falling. Example for columns 1..3, rows 1..2: (1,1);
// (1,2), (2,1); (2,2), (3,1); (3,2).
void DiagonalCells(Adder& a, const OrderRect& r) {
  for (int s = r.x1 + r.y1; s <= r.x2 + r.y2; ++s)
    for (int x = r.x1; x <= r.x2; ++x) {
      const int y = s - x;
      if (y >= r.y1 && y <= r.y2) a.Add(x, y);
    }
}

// Rings of growing radius around the centre; with cga the rows count
// double, as the cells of a 200-line screen are twice as tall as wide. A
// ring takes the cells nearer than its radius, so the first one holds the
// centre alone and each later ring is added column by column.
void CircleCells(Adder& a, const OrderRect& r, bool cga) {
  const double cx = (r.x1 + r.x2) / 2.0, cy = (r.y1 + r.y2) / 2.0;
  const double rowScale = cga ? 2.0 : 1.0;
  auto distance = [&](int x, int y) { return std::hypot(x - cx, rowScale * (y - cy)); };
  // The corner's distance rounded; rings run to radius + 1, so even the farthest corner, at most
  // half a cell further out, falls inside the last ring.
  const long radius = std::lround(distance(r.x2, r.y2));
  const long rcx = std::lround(cx), rcy = std::lround(cy);
  for (long ring = 1; ring <= radius + 1; ++ring) {
    // Each ring scans only the box of ring cells around the rounded centre, clipped to the
    // rectangle; any cell nearer than ring lies inside it.
    const int xFrom = static_cast<int>(std::max<long>(r.x1, rcx - ring));
    const int xTo = static_cast<int>(std::min<long>(r.x2, rcx + ring));
    const int yFrom = static_cast<int>(std::max<long>(r.y1, rcy - ring));
    const int yTo = static_cast<int>(std::min<long>(r.y2, rcy + ring));
    for (int x = xFrom; x <= xTo; ++x)
      for (int y = yFrom; y <= yTo; ++y)
        if (distance(x, y) < static_cast<double>(ring)) a.Add(x, y);
  }
}

void GridCells(Adder& a, const OrderRect& r) {
  for (int x = r.x1; x <= r.x2; ++x)
    for (int y = r.y1; y <= r.y2; ++y) a.Add(y % 2 == 1 ? r.x1 + r.x2 - x : x, y);
}

}  // namespace

std::vector<OrderCell> OrderCells(AnimOrder order, const OrderRect& rect, const EligibleFn& eligible,
                                  const RandomFn& random) {
  if (rect.x2 < rect.x1 || rect.y2 < rect.y1) return {};
  if (order == AnimOrder::Unmark) {
    std::vector<OrderCell> all;
    for (int x = rect.x1; x <= rect.x2; ++x)
      for (int y = rect.y1; y <= rect.y2; ++y) all.push_back({x, y});
    return all;
  }
  Adder a(rect, eligible);
  switch (order) {
    case AnimOrder::LeftToRight: ByColumns(a, rect, false); break;
    case AnimOrder::RightToLeft: ByColumns(a, rect, true); break;
    case AnimOrder::TopDown: ByRows(a, rect, false); break;
    case AnimOrder::BottomUp: ByRows(a, rect, true); break;
    case AnimOrder::Random:
      if (random) RandomCells(a, rect, random);
      break;
    case AnimOrder::Chess: ChessCells(a, rect); break;
    case AnimOrder::Diagonal: DiagonalCells(a, rect); break;
    case AnimOrder::CircleVga: CircleCells(a, rect, false); break;
    case AnimOrder::CircleCga: CircleCells(a, rect, true); break;
    case AnimOrder::Grid: GridCells(a, rect); break;
    case AnimOrder::Unmark: break;
  }
  return a.Take();
}
