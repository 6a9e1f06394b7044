// Blend, the block command that smooths the colours of a marked block:
// every inner cell takes the mix of foreground, background and shade that
// comes closest to the weighted average colour around it. The colour
// arithmetic is in editor/blocks/blend_mix.h.
#pragma once

// The block menu's Blend row, called with the marked block's rectangle
// (screen columns and rows) while the command list (ScreenSlot 6) and the
// highlighted block (the clean picture in ScreenSlot 4) are shown. Asks
// for the number of passes (ScreenSlot 8), puts the clean picture back and
// releases the three slots, then blends pass after pass; the region mask
// of the block, when there is one, says which cells change. Enter during a
// pass stops after it, Esc takes every pass back with Undo. True when a
// change was counted.
bool Blend(int left, int top, int right, int bottom);

// One pass over the rectangle on the screen, every cell computed from the
// cells as they were before the pass. The keyboard is checked before each
// column; after Enter or Esc no further cell changes. Returns the last key
// read (an extended key as 0; -1 when none came).
int BlendScreenPass(int left, int top, int right, int bottom);
