// The floating block of Move, Copy and a block read from disk: steered over
// the picture with the cursor keys and dropped with Enter, over the picture,
// under it or with transparent blanks.
#pragma once
#include <vector>

#include "platform/screen_memory.h"

struct FloatingBlockState {
  bool UnderMode = false;        // the block shows only on the picture's blanks
  bool TransparentMode = false;  // the block's blanks do not cover the picture
  std::vector<Cell> BlockBackground;  // the picture the block floats over (80 x 50)
};

extern FloatingBlockState gFloating;

void ResetFloatingBlock();

// Copies the screen into BlockBackground / the view rows of BlockBackground
// back to the screen.
void TakeBlockBackground();
void PutBlockBackground();
// Runs the floating block: its cells are in screen slot 4 (at the place they
// were taken from), the whole screen as it was before the command in slot
// 6. fromDisk: Esc keeps the block's place as LastBlock, as Enter does.
void MoveCopyBlock(bool fromDisk);
// Draws the floating block at (left, top) from slot 4 over BlockBackground,
// after putting back what it covered at (oldLeft, oldTop) and no longer
// covers; oldLeft = 0: the whole background first.
void DrawFloatingBlock(int left, int top, int oldLeft, int oldTop);
