// The block marking that animation mode offers with Alt-K: a rectangle, an
// ellipse or a polygon marked on the view, whose cells the menu of orders
// then adds. It is the blocks subsystem's marking, joined in by the
// program's assembly (editor/assembly/animation_blocks.cpp), so that animation
// includes nothing of blocks, which sits above the file formats.
#pragma once
#include "editor/animation/anim_orders.h"

// Marks a block on the view, which looks as before afterwards; rect holds
// its screen columns and rows. False when marking ended with Esc.
bool MarkAnimationBlock(OrderRect& rect);
// Whether the screen cell belongs to the marked block.
bool InAnimationBlock(int x, int y);
// The marked block is done with.
void ReleaseAnimationBlock();
