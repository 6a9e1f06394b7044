#include "formats/avatar_writer.h"

#include <algorithm>

#include "formats/avatar_codes.h"

namespace {

using namespace avatar;


// Characters a reader would take as a control byte when they stood alone:
// they always go inside a repeat, which stores its character as it is.
// Escape among them: a file with ESC[ in it would be detected as ANSI; and
// the end-of-file mark, which as the last byte before a record is dropped.
constexpr bool MustRepeat(uint8_t ch) {
  return ch == kCommand || ch == kRepeat || ch == 9 || ch == 10 || ch == kClearScreen || ch == 13 || ch == 26 ||
         ch == 27;
}

struct AvatarWriter {
  ByteSink* out = nullptr;
  const PictureArea* area = nullptr;
  uint8_t clearScreen = 0;
  uint8_t blankBack = 0;
  int x1 = 1, y1 = 1;  // the rectangle's corner: positions in the file count from it
  // In iCE colours the blink bit is the bright half of the background, so
  // blanks that differ in it alone differ in colour.
  uint8_t backMask = 7;
  // The attribute the reader has; none until the first one is stated: a
  // reader may start in any colour.
  uint8_t current = 0x07;
  bool stated = false;
  bool pending = false;  // a run of runChar, runCount + 1 long, is not written yet
  uint8_t runChar = 0;
  int runCount = 0;

  void Put(uint8_t b) { SinkByte(*out, b); }
  uint8_t Back(uint8_t attr) const { return (attr >> 4) & backMask; }

  // A run of blanks a cursor-home file does not need to write: the screen
  // behind it stays as it is. The cursor goes past it with a move that
  // holds the line in one byte: below line 255 the blanks are written.
  bool SkippableRun(int y) const {
    return clearScreen == 1 && runChar == ' ' && Back(current) == blankBack && y - y1 + 1 <= 255;
  }

  // Writes the pending run; (x, y) is the cell just after it.
  void Flush(int x, int y) {
    if (!pending) return;
    pending = false;
    if (SkippableRun(y)) {
      Put(kCommand);
      Put(kGoto);
      Put(static_cast<uint8_t>(y - y1 + 1));
      Put(static_cast<uint8_t>(x - x1 + 1));
      return;
    }
    if (runCount >= 2 || MustRepeat(runChar)) {
      Put(kRepeat);
      Put(runChar);
      Put(static_cast<uint8_t>(runCount + 1));
      return;
    }
    Put(runChar);
    if (runCount == 1) Put(runChar);
  }

  void StartRun(uint8_t ch) {
    pending = true;
    runChar = ch;
    runCount = 0;
  }

  void Line(int y, int x2, bool lastLine) {
    pending = false;
    for (int x = x1; x <= x2; ++x) {
      Cell cell = AreaCell(*area, x, y);
      uint8_t ch = CellChar(cell), a = CellAttr(cell);
      const uint8_t b = Back(a);
      if (b == 0 && ch == ' ') a = 0x07;
      // A blank needs no attribute change when the background matches.
      if (stated && (a == current || (ch == ' ' && b == Back(current)))) {
        if (pending && runChar == ch) {
          ++runCount;
        } else {
          Flush(x, y);
          StartRun(ch);
        }
      } else {
        Flush(x, y);
        Put(kCommand);
        Put(kSetAttr);
        Put(a & 0x7F);
        if (a & 0x80) {
          Put(kCommand);
          Put(kBlinkOn);
        }
        current = a;
        stated = true;
        StartRun(ch);
      }
    }
    // Trailing blanks on background 0 are dropped, and so are those a
    // cursor-home file would skip: positioning to the end of the line would
    // leave the cursor on its last cell, where the next line's first
    // character would land.
    const bool dropped = pending && runChar == ' ' && (Back(current) == 0 || SkippableRun(y));
    if (!dropped) Flush(x2, y);
    // Where the trailing blanks were not written, the line end takes the
    // cursor on; a full-width line that was written to its last cell lets
    // the terminal wrap by itself.
    if ((dropped && !lastLine) || x2 - x1 + 1 != kScreenCols) {
      Put(13);
      Put(10);
    }
  }
};

}  // namespace

size_t WriteAvatar(const PictureArea& area, const WriteOptions& options, ByteSink& out) {
  const uint32_t start = out.BytesWritten;
  if (area.last > 0) {
    AvatarWriter w;
    w.out = &out;
    w.area = &area;
    w.clearScreen = options.ClearScreen;
    const bool ice = options.sauce != nullptr && options.sauce->present && options.sauce->IceColours();
    w.backMask = ice ? 15 : 7;
    w.blankBack = options.BlankBack;
    w.x1 = area.x1;
    w.y1 = area.y1;
    if (options.ClearScreen == 0) {
      SinkByte(out, kClearScreen);
    } else if (options.ClearScreen == 1) {
      const uint8_t home[] = {kCommand, kGoto, 1, 1};
      for (uint8_t b : home) SinkByte(out, b);
    }
    for (int y = area.y1; y <= area.last; ++y) w.Line(y, area.x2, y == area.last);
    const uint8_t reset[] = {kCommand, kSetAttr, 0x07};
    for (uint8_t b : reset) SinkByte(out, b);
    for (int i = 0; i < options.ExtraLines; ++i) SinkText(out, "\r\n");
  }
  AppendSauce(out, options.sauce, out.BytesWritten - start, kSauceTypeAvatar, AreaLines(area));
  return out.BytesWritten - start;
}
