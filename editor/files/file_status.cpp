/*
 * Blanks every column of the status row in the status colour before the text is drawn, so no part
 * of an earlier, longer message stays visible.
 */
#include "editor/files/file_status.h"

#include "common/editor_state.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"

void ShowFileStatus(std::string_view text) {
  int row = View().StatusRow;
  Attr attr = StatusAttr();
  for (int x = 1; x <= kScreenCols; ++x) PutCell(x, row, MakeCell(' ', attr));
  PutStatusText(1, text, attr);
}
