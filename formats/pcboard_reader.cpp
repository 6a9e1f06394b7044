/*
 * Reads the whole input into memory and walks it byte by byte. The @ codes are tried first;
 * whatever is not a code goes to the line-end and tab cases or to store. store puts a cell at col
 * and line in the current attribute, grows the target as needed and wraps at the line width.
 * Running past the target's line limit stops the read and marks it cut.
 */
#include "formats/pcboard_reader.h"

#include <algorithm>
#include <cstring>

#include "formats/binary_picture.h"

namespace {

int HexDigit(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

PictureRead ReadPcBoard(ByteSource& in, PictureTarget& t, const ReadOptions& options) {
  const std::vector<uint8_t> bytes = TakeAllBytes(in);
  const uint8_t* b = bytes.data();
  const size_t size = bytes.size();
  uint8_t attr = static_cast<uint8_t>(t.blankFore + 16 * t.blankBack);
  int col = 1, line = 1;
  const int width = LineWidth(t);
  bool stop = false;
  auto store = [&](uint8_t ch) {
    // Any cell other than a blank on the blank background ends the run of trailing blank lines
    // that line feeds count.
    if (ch != ' ' || ((attr >> 4) & 7) != t.blankBack) t.extraLines = 0;
    if (col <= kScreenCols) {
      if (line > t.lines && !ReachTargetLine(t, line)) {
        stop = line > TargetLineLimit(t);
      } else {
        t.cells[static_cast<size_t>(line - 1) * kScreenCols + static_cast<size_t>(col - 1)] = MakeCell(ch, attr);
      }
    }
    if (++col > width) {
      col = 1;
      ++line;
    }
  };
  size_t at = 0;
  while (at < size && !stop) {
    const uint8_t c = b[at];
    if (c == '@') {
      const size_t left = size - at;
      if (left >= 4 && b[at + 1] == 'X' && HexDigit(b[at + 2]) >= 0 && HexDigit(b[at + 3]) >= 0) {
        // The first digit is the background: @X1F gives background 1 and foreground 15.
        attr = static_cast<uint8_t>(HexDigit(b[at + 2]) << 4 | HexDigit(b[at + 3]));
        at += 4;
        continue;
      }
      if (left >= 5 && std::memcmp(b + at + 1, "CLS@", 4) == 0) {
        if (at == 0) t.clearScreen = 0;
        t.blankFore = attr & 0x0F;  // a clear screen blanks in the colour of the moment
        t.blankBack = (attr >> 4) & 7;
        ClearTarget(t);
        col = line = 1;
        at += 5;
        continue;
      }
      if (left >= 6 && std::memcmp(b + at + 1, "POS:", 4) == 0) {
        size_t k = at + 5;
        int n = 0;
        while (k < size && k - at < 9 && b[k] >= '0' && b[k] <= '9') n = n * 10 + (b[k++] - '0');
        if (k > at + 5 && k < size && b[k] == '@') {
          col = std::clamp(n, 1, width);
          at = k + 1;
          continue;
        }
      }
    }
    ++at;
    switch (c) {
      case 13: col = 1; break;
      case 10:
        t.extraLines = static_cast<uint8_t>(t.extraLines + 1);
        col = 1;
        ++line;
        break;
      case 9: {
        const int end = TabStopEnd(col, options.TABSIZE);
        const int startLine = line;
        while (col <= end && line == startLine && !stop) store(' ');
        break;
      }
      default: store(c); break;
    }
  }
  if (stop) t.cut = true;
  EndTargetRead(t);
  // The second value is false when the read stopped before the last byte.
  return {line, at >= size};
}
