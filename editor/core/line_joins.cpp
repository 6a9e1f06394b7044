/*
 * Maps connection masks to box-drawing codes in four styles, and codes back to styles.
 * DrawStepChar merges what a cell already shows with the pen's strokes, and OppositeJoin gives the
 * pending connection for the next step's input.
 */
#include "editor/core/line_joins.h"

namespace {

// Masks 3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15 of each style; the others
// have no character.
constexpr uint8_t kJoinTable[4][16] = {
    {0, 0, 0, 191, 0, 196, 218, 194, 0, 217, 179, 180, 192, 193, 195, 197},
    {0, 0, 0, 187, 0, 205, 201, 203, 0, 188, 186, 185, 200, 202, 204, 206},
    {0, 0, 0, 183, 0, 196, 214, 210, 0, 189, 186, 182, 211, 208, 199, 215},
    {0, 0, 0, 184, 0, 205, 213, 209, 0, 190, 179, 181, 212, 207, 198, 216},
};

// Entry i is style i + 1 as (vertical, horizontal); StyleOfTypes inverts it.
constexpr LineTypes kStyleTypes[4] = {{1, 1}, {2, 2}, {2, 1}, {1, 2}};

}  // namespace

// A style outside 1..4 falls back to style 2, double both ways.
LineTypes TypesOfStyle(int style) { return kStyleTypes[(style >= 1 && style <= 4 ? style : 2) - 1]; }

int StyleOfTypes(int vertical, int horizontal) {
  // Any type other than 1 counts as double, so StyleOfTypes(2, 3) gives 2.
  if (vertical == 1) return horizontal == 1 ? 1 : 4;
  return horizontal == 1 ? 3 : 2;
}

uint8_t JoinChar(int style, int mask) {
  if (style < 1 || style > 4 || mask < 0 || mask > 15) return 0;
  return kJoinTable[style - 1][mask];
}

int LowestStyleOf(uint8_t ch) {
  for (int style = 1; style <= 4; ++style)
    for (int mask = 1; mask < 16; ++mask)
      if (kJoinTable[style - 1][mask] == ch) return style;
  return 0;
}

uint8_t DrawStepChar(const DrawStepInput& in) {
  int mask = in.pending;
  int hitStyle = 0;
  // A character held by several styles ORs in each of its masks and leaves hitStyle at the highest
  // style found, unlike LowestStyleOf.
  for (int style = 1; style <= 4; ++style)
    for (int m = 1; m < 16; ++m)
      if (kJoinTable[style - 1][m] == in.cell) {
        mask |= m;
        hitStyle = style;
      }
  const LineTypes own = hitStyle != 0 ? TypesOfStyle(hitStyle) : in.pen;
  const bool vertical = in.direction == kJoinUp || in.direction == kJoinDown;
  // A stroke the cell does not have yet, or the one the pen is drawing,
  // takes the pen's type; the other keeps the cell's.
  const bool plainHorizontal = in.cell == 196 || in.cell == 205;
  const bool plainVertical = in.cell == 179 || in.cell == 186;
  const int v = hitStyle == 0 || plainHorizontal || in.previousVertical || vertical ? in.pen.vertical : own.vertical;
  const int h = hitStyle == 0 || plainVertical || in.previousHorizontal || !vertical ? in.pen.horizontal : own.horizontal;
  mask |= in.direction;
  // A lone connection becomes a straight stroke: an empty cell stepped into rightwards has mask 4,
  // widened to 5 (left and right).
  if (mask == kJoinDown || mask == kJoinUp) mask = kJoinDown | kJoinUp;
  if (mask == kJoinLeft || mask == kJoinRight) mask = kJoinLeft | kJoinRight;
  return JoinChar(StyleOfTypes(v, h), mask);
}

int OppositeJoin(int direction) {
  switch (direction) {
    case kJoinUp: return kJoinDown;
    case kJoinDown: return kJoinUp;
    case kJoinLeft: return kJoinRight;
    case kJoinRight: return kJoinLeft;
    default: return 0;
  }
}
