// Draw mode: the arrow keys are a pen that writes box-drawing lines, joining
// them with the lines already in the cells (corners, tees and crossings).
#pragma once
#include "editor/core/line_joins.h"

// Kept from one use of draw mode to the next.
struct DrawModeState {
  LineTypes types;  // style 2 at start
};

extern DrawModeState gDrawMode;

void ResetDrawMode();
// Runs draw mode until Enter (keeps the drawing), Esc (takes it back) or
// Alt-D.
void DrawMode();

void RegisterDrawModeCommands();
