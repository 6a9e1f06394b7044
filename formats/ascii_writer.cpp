#include "formats/ascii_writer.h"

#include <algorithm>
#include <string>

#include "core/common/editor_state.h"
#include "core/page_store.h"
#include "formats/picture_file_steps.h"

FileResult WriteAsciiFile(int x1, int y1, int x2, int y2, FileInfo info, const SauceRecord* sauce) {
  const int page = gPages.CurrentPage;
  const int last = ClampSaveArea(x1, y1, x2, y2);

  PictureSave save = PictureSaveWith(sauce, kSauceTypeAscii, SavedLines(y1, last));
  if (BeginPictureSave(save, info, info.AsciiExt, "asciiformat") && last > 0) {
    if (info.ClearScreen == 0) WriteByte(12);
    std::string text;
    for (int y = y1; y <= last; ++y) {
      text.clear();
      for (int x = x1; x <= x2; ++x) text += static_cast<char>(CellChar(GetPageCell(x, y, page)));
      text.erase(text.find_last_not_of(' ') + 1);
      WriteText(text);
      // A line of 80 characters needs no line end: the screen wraps by
      // itself after column 80. FORCEASCIICR gives it one for text viewers.
      if (y != last && (text.size() != static_cast<size_t>(kScreenCols) || gEditor.FORCEASCIICR)) WriteText("\r\n");
    }
    for (int i = 0; i < info.ExtraLines; ++i) WriteText("\r\n");
  }
  return FinishPictureSave(save);
}
