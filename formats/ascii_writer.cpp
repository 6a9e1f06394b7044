#include "formats/ascii_writer.h"

#include <string>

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
      // itself after column 80. FORCEASCIICR gives it one for text viewers.
      if (y != last && (text.size() != static_cast<size_t>(kScreenCols) || options.FORCEASCIICR))
        SinkText(out, "\r\n");
    }
    for (int i = 0; i < options.ExtraLines; ++i) SinkText(out, "\r\n");
  }
  AppendSauce(out, options.sauce, out.BytesWritten - start, kSauceTypeAscii, AreaLines(area));
  return out.BytesWritten - start;
}
