/*
 * Writes each line of the area as character and attribute pairs, padded with blank cells past the
 * area's right edge, then appends a record that carries the width.
 */
#include "formats/bin_writer.h"

#include <string>

size_t WriteBin(const PictureArea& area, const WriteOptions& options, ByteSink& out) {
  const uint32_t start = out.BytesWritten;
  int width = WrittenColumns(area, options);
  // An odd width takes one blank column more: 81 columns become 82, recorded as file type 41.
  width += width % 2;  // the record holds half the width
  // The background goes in the high nibble: fore 7 and back 1 give attribute 0x17.
  const Cell blank = MakeCell(' ', static_cast<uint8_t>(options.BlankFore + 16 * options.BlankBack));
  std::string line;
  // An area with no lines writes no cells, but its record still follows.
  for (int y = area.y1; area.last > 0 && y <= area.last; ++y) {
    line.clear();
    for (int i = 0; i < width; ++i) {
      const int x = area.x1 + i;
      const Cell c = x <= area.x2 ? AreaCell(area, x, y) : blank;
      line += static_cast<char>(CellChar(c));
      line += static_cast<char>(CellAttr(c));
    }
    SinkText(out, line);
  }
  SauceRecord empty;
  empty.present = true;
  const SauceRecord* record = options.sauce != nullptr && options.sauce->present ? options.sauce : &empty;
  // TInfo1 holds the width too: some viewers take it from there.
  AppendSauceOf(out, record, out.BytesWritten - start, kSauceDataBinaryText, static_cast<uint8_t>(width / 2),
                static_cast<uint16_t>(width), 0);
  return out.BytesWritten - start;
}
