#include "formats/avatar_reader.h"

#include <algorithm>

#include "formats/avatar_codes.h"

namespace {

using namespace avatar;

struct AvatarReader {
  ByteSource* in = nullptr;
  PictureTarget* t = nullptr;
  const ReadOptions* options = nullptr;
  int col = 1;
  int line = 1;
  int width = kScreenCols;  // where lines wrap: a wider picture keeps its lines
  uint8_t attr = 0x07;

  // Every stored character, blanks included, means the line ends counted so
  // far were not the ones after the picture.
  void Store(int x, uint8_t ch) {
    PutTargetCell(*t, x, line, MakeCell(ch, attr));
    t->extraLines = 0;
  }

  void ClearScreen() {
    attr = 0x07;
    col = 1;
    line = 1;
    t->blankFore = 7;
    t->blankBack = 0;
    ClearTarget(*t);
    t->clearScreen = 0;
  }

  void Repeat() {
    const uint8_t ch = ReadByte(*in);
    const int n = ReadByte(*in);
    // A run does not wrap: what passes the line's end is dropped.
    for (int i = 0; i < n && col <= width; ++i) {
      Store(col, ch);
      ++col;
    }
  }

  void Goto() {
    const int r = ReadByte(*in);
    const int c = ReadByte(*in);
    // Line and column 0 mean 1, as on any terminal; taken literally they
    // would send everything up to the next line end off the page.
    const int toLine = std::min(r == 0 ? 1 : r, TargetLineLimit(*t));
    const int toCol = c == 0 ? 1 : c;
    // A move forward along the cursor's own line is how a cursor-home file
    // skips blanks; it places nothing out of order.
    const bool skip = toLine == line && toCol > col;
    line = toLine;
    col = toCol;
    if (line == 1 && col == 1 && in->BytesRead < 20) {
      t->clearScreen = 1;
      return;
    }
    if (skip) return;
    t->cursorPlaced = true;
    if (col != 1 || line != 1) t->order.AnimatedFile = true;
  }

  void Command() {
    switch (ReadByte(*in)) {
      case kSetAttr: attr = ReadByte(*in); break;
      case kBlinkOn: attr |= 0x80; break;
      case kUp: line = std::max(1, line - 1); break;
      case kDown: line = std::min(line + 1, TargetLineLimit(*t)); break;
      case kLeft: col = std::max(1, col - 1); break;
      case kRight: col = std::min(col + 1, width); break;
      case kClearEol:
        for (int x = col; x <= kScreenCols; ++x) Store(x, ' ');
        break;
      case kGoto: Goto(); break;
      default: break;
    }
  }

  void Run() {
    ByteSource& f = *in;
    while (!f.EndOfInput) {
      const uint8_t c = ReadByte(f);
      switch (c) {
        case kClearScreen:
          if (f.BytesRead < 10 || options->Process12) {
            ClearScreen();
          } else {
            Store(col, c);
            ++col;
          }
          break;
        case kRepeat: Repeat(); break;
        case kCommand: Command(); break;
        case 13: col = 1; break;
        case 10:
          t->extraLines = static_cast<uint8_t>(t->extraLines + 1);
          ++line;
          break;
        case 9:
          for (int end = TabStopEnd(col, options->TABSIZE); col <= end && col <= width; ++col) Store(col, ' ');
          break;
        default:
          Store(col, c);
          ++col;
          break;
      }
      if (col > width) {
        col = 1;
        ++line;
      }
    }
  }
};

}  // namespace

PictureRead ReadAvatar(ByteSource& in, PictureTarget& target, const ReadOptions& options) {
  AvatarReader r;
  r.in = &in;
  r.t = &target;
  r.options = &options;
  r.width = LineWidth(target);
  r.attr = static_cast<uint8_t>(target.blankFore + 16 * target.blankBack);
  r.Run();
  return {r.line, in.EndOfInput};
}
