// The box-drawing characters of code page 437 as a pen joins them: four
// line styles (single or double, separately for the horizontal and the
// vertical strokes) and, for each, the character of every set of
// connections. Pure tables and one pure drawing step, so draw mode's
// choices can be tested without a screen.
#pragma once
#include <cstdint>

// Connection bits.
constexpr int kJoinLeft = 1, kJoinDown = 2, kJoinRight = 4, kJoinUp = 8;

// Line types: 1 single, 2 double.
struct LineTypes {
  int vertical = 2;
  int horizontal = 2;
};

// Style 1..4: (1, 1) single, (2, 2) double, (2, 1) vertical double with
// horizontal single, (1, 2) vertical single with horizontal double.
LineTypes TypesOfStyle(int style);
int StyleOfTypes(int vertical, int horizontal);
// The character of a connection mask 0..15 in a style 1..4; 0 for the masks
// without one (0, 1, 2, 4, 8).
uint8_t JoinChar(int style, int mask);
// The lowest style whose table holds the character; 0 when none does.
int LowestStyleOf(uint8_t ch);

// What the pen knows when it takes one step.
struct DrawStepInput {
  uint8_t cell = ' ';    // the character under the pen
  int pending = 0;       // the connection towards the cell it came from
  int direction = 0;     // kJoinUp .. kJoinRight: where it goes
  LineTypes pen;         // the draw mode's line types
  bool previousVertical = false, previousHorizontal = false;
};

// The character the step writes into the cell under the pen.
uint8_t DrawStepChar(const DrawStepInput& in);
// The connection the next cell gets from this step's direction.
int OppositeJoin(int direction);
