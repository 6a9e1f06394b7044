/*
 * Writes the block commands' prompts on the status row. WriteBlockStatus blanks the row from a
 * column and writes text in the status colours. MarkCommandLetters recolours the capitals.
 * WriteShapePrompt clears the whole row, does both and puts the cursor back.
 */
#include "editor/blocks/block_status.h"

#include "common/editor_state.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"
#include "editor/core/status_line.h"

uint8_t BlockStatusAttr() { return AttrOf(gEditor.STATFG, gEditor.STATBG); }

void WriteBlockStatus(int x, std::string_view text) {
  const int y = View().StatusRow;
  for (int c = x; c <= kScreenCols; ++c) PutCell(c, y, MakeCell(' ', BlockStatusAttr()));
  for (char ch : text) {
    if (x > kScreenCols) break;
    PutCell(x++, y, MakeCell(static_cast<uint8_t>(ch), BlockStatusAttr()));
  }
}

void MarkCommandLetters(int from) {
  if (from <= 0) return;
  const int y = View().StatusRow;
  for (int x = from; x <= kScreenCols; ++x) {
    const uint8_t ch = GetChar(x, y);
    // Foreground 13 goes in the low nibble and the status background in the high one; e.g. STATBG
    // 1 gives 13 + 16 = 29.
    if (ch >= 'A' && ch <= 'Z') PutAttr(x, y, static_cast<uint8_t>(13 + 16 * gEditor.STATBG));
  }
}

void WriteShapePrompt(int x, std::string_view text, int from) {
  const int cx = CursorX(), cy = CursorY();
  ClearStatusRow();
  WriteBlockStatus(x, text);
  MarkCommandLetters(from);
  SetCursorPos(cx, cy);
}
