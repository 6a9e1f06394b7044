/*
 * Writes the area line by line from area.y1 to area.last. It trims each line's trailing cells that
 * equal the blank cell and sends each line's text to the sink before starting the next. A colour
 * code is emitted whenever the attribute differs from the last one written.
 */
#include "formats/pcboard_writer.h"

#include <cstdio>
#include <string>

namespace {

// A character that could continue "@" into a code: X, CLS@ or POS:.
bool CouldStartCode(uint8_t ch) { return ch == 'X' || ch == 'C' || ch == 'P'; }

}  // namespace

size_t WritePcBoard(const PictureArea& area, const WriteOptions& options, ByteSink& out) {
  const uint32_t start = out.BytesWritten;
  const int width = area.x2 - area.x1 + 1;
  if (area.last > 0) {
    const Cell blank = MakeCell(' ', static_cast<uint8_t>(options.BlankFore + 16 * options.BlankBack));
    std::string text;
    if (options.ClearScreen == 0) text += "@CLS@";
    int current = -1;  // the colour the reader has: none yet
    bool afterAt = false;
    auto code = [&](uint8_t attr) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "@X%02X", attr);
      text += buf;
      current = attr;
    };
    for (int y = area.y1; y <= area.last; ++y) {
      int end = area.x2;
      while (end >= area.x1 && AreaCell(area, end, y) == blank) --end;
      for (int x = area.x1; x <= end; ++x) {
        const Cell c = AreaCell(area, x, y);
        const uint8_t ch = CellChar(c), attr = CellAttr(c);
        // An @ followed by X, C or P gets a code in between: the cells @ and X in colour 07 are
        // written @@X07X, which the reader takes as @, then a code, then X.
        if (attr != current || (afterAt && CouldStartCode(ch))) code(attr);
        text += static_cast<char>(ch);
        afterAt = ch == '@';
      }
      const bool full = width == kScreenCols && end == area.x2;
      // A full 80-column line gets no line end, because the reader wraps after column 80 by
      // itself; an extra line end would leave an empty line.
      if (y != area.last && !full) {
        text += "\r\n";
        afterAt = false;
      }
      SinkText(out, text);
      text.clear();
    }
    for (int i = 0; i < options.ExtraLines; ++i) SinkText(out, "\r\n");
  }
  AppendSauceOf(out, options.sauce, out.BytesWritten - start, 1, kSauceTypePcBoard, static_cast<uint16_t>(width),
                AreaLines(area));
  return out.BytesWritten - start;
}
