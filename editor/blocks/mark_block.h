// Marking a block on the viewport: two corners of a rectangle, or, where the
// caller allows, an ellipse or a polygon; the marked cells are highlighted.
#pragma once

#include "editor/core/last_block.h"

struct MarkOptions {
  bool allowRead = false;    // "R": the caller reads a block from disk
  bool allowLast = false;    // "L": the last marked rectangle again
  bool allowShapes = false;  // "C" and "P": an ellipse or a polygon
  // The rectangle in LastBlock is taken at once, as "L" takes it (the
  // mouse marked it); needs allowLast.
  bool startWithLast = false;
};

// The key that ended marking: 'E', 'R', 'L', 'C', 'P' or 27 (Esc). On entry
// right and bottom take the cursor position; on any result but Esc rect is
// the ordered rectangle and LastBlock with it. With allowLast or allowShapes
// a mask exists afterwards (full for 'E' and 'L', the shape for 'C' and 'P',
// none after 'R'); the caller frees it, after Esc too.
int MarkBlock(BlockRect& rect, const MarkOptions& options);
// Toggles the highlight of every cell of the rectangle.
void ToggleRect(int x1, int y1, int x2, int y2);
