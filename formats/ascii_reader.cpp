#include "formats/ascii_reader.h"

PictureRead ReadAscii(ByteSource& in, PictureTarget& target, const ReadOptions& options) {
  ByteSource& f = in;
  PictureTarget& t = target;
  const uint8_t attr = static_cast<uint8_t>(t.blankFore + 16 * t.blankBack);
  int col = 1, line = 1;
  const int width = LineWidth(t);  // a wider picture keeps its lines
  // The line was just filled to column 80 and wrapped: a line end right
  // after it ends that line (FORCEASCIICR writes one), not the next.
  bool wrapped = false;
  while (!f.EndOfInput) {
    const uint8_t c = ReadByte(f);
    const bool afterWrap = wrapped;
    wrapped = false;
    switch (c) {
      case 9:
        // Moves to the column after the tab stop, as the other readers do,
        // without storing anything: the target is blank there already.
        col = TabStopEnd(col, options.TABSIZE) + 1;
        break;
      case 12:
        if (f.BytesRead <= kEarlyClearBytes || options.Process12) {
          t.clearScreen = 0;
          col = 1;
          line = 1;
          ClearTarget(t);
        } else {
          PutTargetCell(t, col, line, MakeCell(c, attr));
          ++col;
          t.extraLines = 0;
        }
        break;
      case 13:
        col = 1;
        wrapped = afterWrap;
        break;
      case 10:
        // A line feed alone (Unix line ends) starts the next line as well.
        if (!afterWrap) ++line;
        col = 1;
        t.extraLines = static_cast<uint8_t>(t.extraLines + 1);
        break;
      default:
        PutTargetCell(t, col, line, MakeCell(c, attr));
        ++col;
        t.extraLines = 0;
        break;
    }
    if (col > width) {
      col = 1;
      ++line;
      wrapped = c != 9;  // filled by a character, not jumped over by a tab
    }
  }
  EndTargetRead(t);
  return {line, f.EndOfInput};
}
