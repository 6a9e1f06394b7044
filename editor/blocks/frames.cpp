/*
 * Draws box frames. Each command sets the drawing colours and saves an undo copy, draws with
 * DrawBox, then puts the cursor back and counts a change. FrameText finds the text's bounds by
 * scanning columns and rows for text characters and widens them with TextFrame. FrameBlock lets
 * the user mark a rectangle first.
 */
#include "editor/blocks/frames.h"

#include "editor/blocks/mark_block.h"
#include "editor/blocks/region_mask.h"

#include "common/editor_state.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/page_store.h"
#include "editor/core/typing.h"
#include "platform/screen_memory.h"

namespace {

// What every frame does first: the drawing colours and an undo copy.
void BeginFrame() {
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  SaveUndo(gPages.CurrentPage, false);
}

void EndFrame(int x, int y) {
  SetCursorPos(x, y);
  ShowCursor(true);
  ++gPages.Changes;
}

bool RowHasText(int y) {
  for (int x = 1; x <= kScreenCols; ++x)
    if (IsFrameTextChar(GetChar(x, y))) return true;
  return false;
}

bool ColumnHasText(int x) {
  for (int y = View().FirstRow; y <= View().LastRow; ++y)
    if (IsFrameTextChar(GetChar(x, y))) return true;
  return false;
}

}  // namespace

std::optional<FrameRect> TextBounds() {
  const Viewport& view = View();
  FrameRect r;
  for (r.left = 1; r.left <= kScreenCols && !ColumnHasText(r.left); ++r.left) {
  }
  if (r.left > kScreenCols) return std::nullopt;
  // Once a column with text is found, the other three scans always stop. The right scan stops at
  // that column at the latest. The row scans stop at the row that holds its character.
  for (r.right = kScreenCols; !ColumnHasText(r.right); --r.right) {
  }
  for (r.top = view.FirstRow; !RowHasText(r.top); ++r.top) {
  }
  for (r.bottom = view.LastRow; !RowHasText(r.bottom); --r.bottom) {
  }
  return r;
}

std::optional<FrameRect> TextFrame(const FrameRect& text) {
  // The frame needs two columns left of the text and a row above and below; e.g. text from column
  // 4 gets its frame at column 2, while text from column 3 gets none.
  if (text.left < 4 || text.right > kScreenCols - 3 || text.top == View().FirstRow || text.bottom == View().LastRow)
    return std::nullopt;
  return FrameRect{text.left - 2, text.top - 1, text.right + 2, text.bottom + 1};
}

bool FrameScreen() {
  const int cx = CursorX(), cy = CursorY();
  BeginFrame();
  DrawBox(1, View().FirstRow, kScreenCols, View().LastRow);
  EndFrame(cx, cy);
  return true;
}

bool FrameText() {
  const int cx = CursorX(), cy = CursorY();
  BeginFrame();
  const std::optional<FrameRect> text = TextBounds();
  if (!text) return false;
  // Text too near an edge gets no frame; the change counts all the same.
  if (const std::optional<FrameRect> f = TextFrame(*text)) DrawBox(f->left, f->top, f->right, f->bottom);
  EndFrame(cx, cy);
  return true;
}

bool FrameBlock() {
  BeginFrame();
  const Viewport& view = View();
  // Rows 1 to the status row go to slot 4, so both the marking highlight and its prompt disappear
  // when the slot is restored.
  SaveRect(4, 1, 1, kScreenCols, view.StatusRow);
  BlockRect r;
  const int key = MarkBlock(r, MarkOptions{});
  // The picture comes back without the highlight.
  RestoreRect(4, false, false);
  FreeRegion();
  if (key == 27) return false;  // the cursor stays where marking left it
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  DrawBox(r.left, r.top, r.right, r.bottom);
  EndFrame(r.right, r.bottom);
  return true;
}
