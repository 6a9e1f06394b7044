#include "formats/ascii_reader.h"

PictureRead ReadAscii(ByteSource& in, PictureTarget& target, const ReadOptions& options) {
  ByteSource& f = in;
  PictureTarget& t = target;
  const uint8_t attr = static_cast<uint8_t>(t.blankFore + 16 * t.blankBack);
  int col = 1, line = 1;
  while (!f.EndOfInput) {
    const uint8_t c = ReadByte(f);
    switch (c) {
      case 9:
        // Moves to the column after the tab stop, as the other readers do,
        // without storing anything: the target is blank there already.
        col = TabStopEnd(col, options.TABSIZE) + 1;
        break;
      case 12:
        if (f.BytesRead < 10 || options.Process12) {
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
      case 13: col = 1; break;
      case 10:
        ++line;
        t.extraLines = static_cast<uint8_t>(t.extraLines + 1);
        break;
      default:
        PutTargetCell(t, col, line, MakeCell(c, attr));
        ++col;
        t.extraLines = 0;
        break;
    }
    if (col > kScreenCols) {
      col = 1;
      ++line;
    }
  }
  return {line, f.EndOfInput};
}
