#include "formats/file_status.h"

#include "core/common/editor_state.h"
#include "core/common/screen_access.h"
#include "core/page_store.h"

Attr StatusAttr() { return static_cast<Attr>((gEditor.STATFG & 0x0F) | (gEditor.STATBG & 7) << 4); }

void PutStatusText(int x, std::string_view text, Attr attr) {
  int row = View().StatusRow;
  for (size_t i = 0; i < text.size() && x + static_cast<int>(i) <= kScreenCols; ++i)
    PutCell(x + static_cast<int>(i), row, MakeCell(static_cast<uint8_t>(text[i]), attr));
}

void ShowFileStatus(std::string_view text) {
  int row = View().StatusRow;
  Attr attr = StatusAttr();
  for (int x = 1; x <= kScreenCols; ++x) PutCell(x, row, MakeCell(' ', attr));
  PutStatusText(1, text, attr);
}
