#include "formats/ascii_writer.h"

#include <algorithm>
#include <string>

#include "core/common/editor_state.h"
#include "core/page_store.h"
#include "formats/picture_file_steps.h"

FileResult WriteAsciiFile(int x1, int y1, int x2, int y2, FileInfo info, const SauceRecord* sauce) {
  const int page = gPages.CurrentPage;
  x1 = std::clamp(x1, 1, kScreenCols);
  x2 = std::clamp(x2, x1, kScreenCols);
  y1 = std::max(y1, 1);
  const int last = y2 == 0 ? LastUsedLine() : std::min(y2, PageRec(page).Lines);

  PictureSave save;
  save.sauce = sauce;
  save.sauceType = kSauceTypeAscii;
  save.lines = last > 0 ? last - y1 + 1 : 0;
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
