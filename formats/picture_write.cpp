/*
 * Helpers shared by the picture writers. They clamp the rectangle to write, find the last used
 * line of a page, and append a SAUCE trailer to a ByteSink. They also choose how many columns a
 * writer of a stated width writes.
 */
#include "formats/picture_write.h"

#include <algorithm>
#include <string_view>
#include <vector>

PictureArea ClampArea(const Cell* cells, int lines, int x1, int y1, int x2, int y2, int lastUsed) {
  PictureArea a;
  a.cells = cells;
  a.lines = lines;
  a.x1 = std::clamp(x1, 1, kScreenCols);
  // x2 is clamped upward from x1, so a reversed range becomes one column: x1 50 and x2 20 give
  // columns 50..50.
  a.x2 = std::clamp(x2, a.x1, kScreenCols);
  a.y1 = std::max(y1, 1);
  // y2 0 asks for the last used line as given; otherwise y2 is cut at the picture's end, so y2 30
  // of a 25-line picture gives 25.
  a.last = y2 == 0 ? lastUsed : std::min(y2, lines);
  return a;
}

int LastUsedCellLine(const Cell* cells, int lines, uint8_t blankBack) {
  for (int line = lines; line >= 1; --line) {
    const Cell* l = &cells[static_cast<size_t>(line - 1) * kScreenCols];
    for (int x = 0; x < kScreenCols; ++x)
      if (CellChar(l[x]) != ' ' || ((CellAttr(l[x]) >> 4) & 7) != blankBack) return line;
  }
  return 0;
}

void AppendSauce(ByteSink& out, const SauceRecord* record, uint32_t pictureSize, uint8_t fileType, int lines) {
  if (record == nullptr || !record->present) return;
  // The count is clamped into the record's 16-bit field, so 70000 lines are stored as 65535 and a
  // negative count as 0.
  lines = lines < 0 ? 0 : lines > 0xFFFF ? 0xFFFF : lines;
  const std::vector<uint8_t> trailer = SauceTrailer(*record, pictureSize, fileType, static_cast<uint16_t>(lines));
  SinkText(out, std::string_view(reinterpret_cast<const char*>(trailer.data()), trailer.size()));
}

void AppendSauceOf(ByteSink& out, const SauceRecord* record, uint32_t pictureSize, uint8_t dataType,
                   uint8_t fileType, uint16_t tinfo1, int lines) {
  if (record == nullptr || !record->present) return;
  lines = lines < 0 ? 0 : lines > 0xFFFF ? 0xFFFF : lines;
  const std::vector<uint8_t> trailer =
      SauceTrailerOf(*record, pictureSize, dataType, fileType, tinfo1, static_cast<uint16_t>(lines));
  SinkText(out, std::string_view(reinterpret_cast<const char*>(trailer.data()), trailer.size()));
}

int WrittenColumns(const PictureArea& area, const WriteOptions& options) {
  const int width = area.x2 - area.x1 + 1;
  const int stated = options.declaredColumns;
  // Only a full 80-column area with a stated width below 80 can shrink. With stated 40, any cell
  // in columns 41..80 other than the blank keeps all 80.
  if (width != kScreenCols || stated <= 0 || stated >= kScreenCols) return width;
  const Cell blank = MakeCell(' ', static_cast<uint8_t>(options.BlankFore + 16 * options.BlankBack));
  for (int y = area.y1; y <= area.last; ++y)
    for (int x = stated + 1; x <= kScreenCols; ++x)
      if (AreaCell(area, x, y) != blank) return width;
  return stated;
}
