#include "formats/ascii_writer.h"

#include <string>

namespace {

bool NextLineEmpty(const PictureArea& area, int y) {
  if (y + 1 > area.last) return false;
  for (int x = area.x1; x <= area.x2; ++x)
    if (CellChar(AreaCell(area, x, y + 1)) != ' ') return false;
  return true;
}

}  // namespace

size_t WriteAscii(const PictureArea& area, const WriteOptions& options, ByteSink& out) {
  const uint32_t start = out.BytesWritten;
  const int last = area.last;
  if (last > 0) {
    if (options.ClearScreen == 0) SinkByte(out, 12);
    std::string text;
    for (int y = area.y1; y <= last; ++y) {
      text.clear();
      for (int x = area.x1; x <= area.x2; ++x) text += static_cast<char>(CellChar(AreaCell(area, x, y)));
      text.erase(text.find_last_not_of(' ') + 1);
      SinkText(out, text);
      // A line of 80 characters needs no line end: the screen wraps by
      // itself after column 80. FORCEASCIICR gives it one for text viewers;
      // so does an empty line after it, since a reader takes a line end
      // right after a full line as that line's own.
      const bool full = text.size() == static_cast<size_t>(kScreenCols);
      if (y != last && (!full || options.FORCEASCIICR || NextLineEmpty(area, y)))
        SinkText(out, "\r\n");
    }
    for (int i = 0; i < options.ExtraLines; ++i) SinkText(out, "\r\n");
  }
  AppendSauce(out, options.sauce, out.BytesWritten - start, kSauceTypeAscii, AreaLines(area));
  return out.BytesWritten - start;
}
