// Draw mode: the arrow keys are a pen that writes box-drawing lines, joining
// them with the lines already in the cells (corners, tees and crossings).
#pragma once
#include "editor/core/line_joins.h"
#include <cstdint>

#include "platform/key_codes.h"

// The pen of one use of draw mode.
struct DrawPen {
  LineTypes types;
  int pending = 0;
  uint8_t lastKey = scan::Right;
  bool previousVertical = false, previousHorizontal = false;
};

struct DrawModeState {
  LineTypes types;  // kept from one use of draw mode to the next; style 2 at start
  DrawPen pen;      // while draw mode runs
};

extern DrawModeState gDrawMode;

void ResetDrawMode();
// Runs draw mode until Enter (keeps the drawing), Esc (takes it back) or
// Alt-D.
void DrawMode();

void RegisterDrawModeCommands();
