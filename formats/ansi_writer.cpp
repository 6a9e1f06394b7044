#include "formats/ansi_writer.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "formats/ansi_encoder.h"
#include "formats/ansi_line.h"

namespace {

constexpr std::string_view kCrLf = "\r\n";

bool MarkerAt(const PictureArea& area, int x, int y) {
  if (x + 8 > kScreenCols) return false;
  for (int i = 0; i < 9; ++i)
    if (CellChar(AreaCell(area, x + i, y)) != MusicMarker[i]) return false;
  return true;
}

// The longest colour change AnsiAttrChange makes (ESC[0;1;5;3x;4ym), and one
// character after it.
constexpr int kChangeAndChar = 15;

void AddToLine(std::string_view item, AnsiLine& line, int column, int pending, uint8_t background) {
  AddItem(item, line, column, pending, background, line.limit);
}

void AddChar(uint8_t ch, AnsiLine& line, int column, uint8_t background, int limit) {
  char c = static_cast<char>(ch);
  AddItem(std::string_view(&c, 1), line, column, 0, background, limit);
}

void PutMusic(const WriteOptions& options, ByteSink& out) {
  if (options.music != nullptr) SinkText(out, MusicBytes(*options.music));
}

}  // namespace

size_t WriteAnsi(const PictureArea& area, const WriteOptions& options, ByteSink& out) {
  const uint32_t start = out.BytesWritten;
  const int x1 = area.x1, y1 = area.y1, x2 = area.x2, last = area.last;
  int musicLine = 0;  // the line the music adds below the picture
  if (last > 0) {
    const uint8_t blank = static_cast<uint8_t>(options.BlankFore + 16 * options.BlankBack);
    const uint8_t blankBack = options.BlankBack;
    AnsiLine line{AnsiFullAttr(blank), options.ClearScreen, blankBack, options.MAXANSISTRINGLENGTH - 25, &out};
    if (options.ClearScreen == 0) line.text += "\x1b[2J";
    if (options.ClearScreen == 1) line.text += AnsiGoto(1, 1);
    uint8_t outputAttr = blank;
    uint8_t runBack = blankBack;
    int pending = 0;
    bool musicWritten = false;
    const bool musicPresent = options.music != nullptr && options.music->MusicPresent;
    const bool fullWidth = x2 - x1 + 1 == kScreenCols;
    // In iCE colours the blink bit is the bright half of the background, so
    // blanks that differ in it alone differ in colour.
    const bool ice = options.sauce != nullptr && options.sauce->present && options.sauce->IceColours();
    const uint8_t backMask = ice ? 15 : 7;

    for (int y = y1; y <= last; ++y) {
      bool skipRow = false;
      for (int x = x1; x <= x2 && !skipRow; ++x) {
        const int column = x - x1 + 1;  // where the cell lands on the receiving screen
        Cell cell = AreaCell(area, x, y);
        uint8_t ch = CellChar(cell), a = CellAttr(cell), b = (a >> 4) & backMask;
        if (ch == MusicMarker[0] && !musicWritten && musicPresent && MarkerAt(area, x, y)) {
          // The music replaces the rest of this page line. A marker at the
          // start of a line needs no line end in front of it: the reader
          // puts the marker on a line of its own and goes on below it.
          if (x > x1) line.text += kCrLf;
          SinkText(out, line.text);
          PutMusic(options, out);
          line.text.clear();
          skipRow = true;
          pending = 0;
          musicWritten = true;
          break;
        }
        if (b != runBack) {
          AddToLine(SpaceRun(line, runBack, pending), line, column, 0, runBack);
          runBack = b;
          AddToLine(AnsiAttrChange(a, outputAttr), line, column, 0, b);
        }
        if (ch == ' ') {
          ++pending;
        } else {
          AddToLine(SpaceRun(line, runBack, pending), line, column, 0, runBack);
          AddToLine(AnsiAttrChange(a, outputAttr), line, column, 0, runBack);
          // The last character of a full line that gets no line end leaves
          // room for the next line's first colour change and character: a
          // VT-style terminal wraps only when that character comes, so no
          // line break may fall in between.
          bool wrapsUnended = fullWidth && x == x2 && y != last && !options.FORCEASCIICR;
          AddChar(ch, line, column, runBack, wrapsUnended ? line.limit - kChangeAndChar - 1 : line.limit);
        }
      }
      if (skipRow) continue;

      if (pending > 0) {
        if (runBack != blankBack || options.ClearScreen != 0) {
          // A break inside the erase must put the cursor on the first
          // trailing blank, not on the last column.
          int firstBlank = x2 - x1 + 1 - pending + 1;
          AddToLine(AnsiBackOnly(runBack) + "\x1b[K", line, firstBlank, 0, runBack);
        }
        pending = 0;
      }
      // Music that found no marker goes on a line after the picture, where
      // the reader puts the marker: the next save finds it there and writes
      // the same bytes.
      const bool musicBelow = y == last && musicPresent && !musicWritten;
      if (y == last && !musicBelow) break;

      bool full = fullWidth && CellChar(AreaCell(area, x2, y)) != ' ';
      if (full && !options.FORCEASCIICR) {
        // No line end: the terminal wraps by itself. The next page line
        // continues the same physical line, so it counts towards the
        // length limit.
        continue;
      }
      if (full) {
        line.text += "\x1b[s\r\n";
        SinkText(out, line.text);
        line.text = "\x1b[u";
      } else {
        line.text += kCrLf;
        SinkText(out, line.text);
        line.text.clear();
      }
    }
    SinkText(out, line.text);
    if (musicPresent && !musicWritten) {
      PutMusic(options, out);
      musicLine = 1;
    }
    SinkText(out, "\x1b[0m");
    for (int i = 0; i < options.ExtraLines; ++i) SinkText(out, kCrLf);
  }
  AppendSauce(out, options.sauce, out.BytesWritten - start, kSauceTypeAnsi, AreaLines(area) + musicLine);
  return out.BytesWritten - start;
}
