/*
 * Shows text on the status row after blanking the whole row in the status colour.
 */
#include "formats/file_status.h"

#include "core/common/editor_state.h"
#include "core/common/screen_access.h"
#include "core/page_store.h"

void ShowFileStatus(std::string_view text) {
  int row = View().StatusRow;
  Attr attr = StatusAttr();
  for (int x = 1; x <= kScreenCols; ++x) PutCell(x, row, MakeCell(' ', attr));
  PutStatusText(1, text, attr);
}
