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
// character after it (two bytes for the escape character).
constexpr int kChangeAndChar = 16;

void AddToLine(std::string_view item, AnsiLine& line, int column, int pending, uint8_t background) {
  AddItem(item, line, column, pending, background, line.limit);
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

    // The line before was written to its last column with no line end: a
    // DOS terminal is on this line already, a VT-style one still waits on
    // the last column until a character comes. This line's first cell is
    // therefore always written as a character, so both go on alike.
    bool afterWrap = false;
    for (int y = y1; y <= last; ++y) {
      // Music that found no marker goes on a line after the picture, where
      // the reader puts the marker: the next save finds it there and writes
      // the same bytes.
      const bool musicBelow = y == last && musicPresent && !musicWritten;
      const bool lineEndFollows = y != last || musicBelow;
      // The cell in the last column of a full-width line, about to be
      // written: with FORCEASCIICR the line end goes in front of it, and the
      // cursor back up to it. Every viewer wraps after that cell as after any
      // other full line; a line end after it would be taken as a second
      // line end by a DOS terminal and not by a VT-style one.
      auto beforeLastColumn = [&](int x) {
        if (!fullWidth || x != x2 || !lineEndFollows || !options.FORCEASCIICR) return;
        line.text += kCrLf;
        SinkText(out, line.text);
        line.text = AnsiUp(1) + AnsiRight(static_cast<uint16_t>(x2 - x1));
      };
      // The last character of a full line leaves room for the next line's
      // first colour change and character: a VT-style terminal wraps only
      // when that character comes, so no line break may fall in between.
      auto charLimit = [&](int x) {
        return fullWidth && x == x2 && lineEndFollows ? line.limit - kChangeAndChar - 1 : line.limit;
      };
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
        if (ch == ' ' && !(afterWrap && x == x1)) {
          ++pending;
        } else {
          AddToLine(SpaceRun(line, runBack, pending), line, column, 0, runBack);
          beforeLastColumn(x);
          AddToLine(AnsiAttrChange(a, outputAttr), line, column, 0, runBack);
          AddCharacter(ch, line, column, runBack, charLimit(x));
        }
      }
      afterWrap = false;
      if (skipRow) continue;

      bool full = fullWidth && CellChar(AreaCell(area, x2, y)) != ' ';
      if (pending > 0 && (runBack != blankBack || options.ClearScreen != 0)) {
        if (runBack == 0) {
          // Black blanks: erased. A break inside the erase must put the
          // cursor on the first trailing blank, not on the last column.
          int firstBlank = x2 - x1 + 1 - pending + 1;
          AddToLine(AnsiBackOnly(runBack) + "\x1b[K", line, firstBlank, 0, runBack);
        } else {
          // Blanks in a colour are written: renderers of these files
          // ignore the erase, and would show them black.
          int before = pending - 1;
          AddToLine(std::string(static_cast<size_t>(before), ' '), line, x2 - x1 + 1, 0, runBack);
          beforeLastColumn(x2);
          AddCharacter(' ', line, x2 - x1 + 1, runBack, charLimit(x2));
          full = fullWidth;
        }
      }
      pending = 0;
      if (!lineEndFollows) break;

      if (full) {
        // No line end (with FORCEASCIICR it came before the last cell): the
        // terminal wraps by itself. The next page line continues the same
        // physical line, so it counts towards the length limit.
        afterWrap = true;
        continue;
      }
      line.text += kCrLf;
      SinkText(out, line.text);
      line.text.clear();
    }
    SinkText(out, line.text);
    if (musicPresent && !musicWritten) {
      PutMusic(options, out);
      musicLine = 1;
    }
    SinkText(out, "\x1b[0m");
    for (int i = 0; i < options.ExtraLines; ++i) SinkText(out, kCrLf);
  } else if (options.music != nullptr && options.music->MusicPresent) {
    // A page with nothing on it but its tune: the tune is the file, and
    // the reader puts its marker on the first line.
    PutMusic(options, out);
    musicLine = 1;
  }
  AppendSauce(out, options.sauce, out.BytesWritten - start, kSauceTypeAnsi, AreaLines(area) + musicLine);
  return out.BytesWritten - start;
}
