// Animation mode's Alt-K, made of the blocks subsystem's marking.
#include "editor/animation/animation_blocks.h"

#include "editor/blocks/mark_block.h"
#include "editor/blocks/region_mask.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/page_store.h"

namespace {

constexpr int kViewSlot = 5;

}  // namespace

bool MarkAnimationBlock(OrderRect& rect) {
  const Viewport& v = View();
  const int x = CursorX(), y = CursorY();
  SaveRect(kViewSlot, 1, v.FirstRow, kScreenCols, v.StatusRow);
  BlockRect r;
  const int result = MarkBlock(r, MarkOptions{false, false, true});
  // The view as it was, markers and all, without the block's highlight.
  RestoreRect(kViewSlot, false, false);
  SetCursorPos(x, y);
  rect = {r.left, r.top, r.right, r.bottom};
  return result != 27;
}

bool InAnimationBlock(int x, int y) { return CellInBlock(x, y); }

void ReleaseAnimationBlock() { FreeRegion(); }
