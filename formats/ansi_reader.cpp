#include "formats/ansi_reader.h"

#include <algorithm>
#include <string>

#include "common/text_utils.h"
#include "formats/nearest_colour.h"
#include "platform/vga_palette.h"

namespace {

// Parameter bytes kept of one sequence: with the ";" and the final byte the
// whole stays within 255 characters. A longer sequence is ignored.
constexpr size_t kMaxParamBytes = 253;

// ANSI colour digit -> PC colour number (the same permutation both ways).
constexpr uint8_t kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A control sequence is parameter bytes (0x30-0x3F) and intermediate bytes
// (0x20-0x2F), ended by one final byte (0x40-0x7E). Knowing where any
// sequence ends lets the reader skip the ones it does not know instead of
// swallowing the art behind them.
constexpr bool IsFinalByte(uint8_t b) { return b >= 0x40 && b <= 0x7E; }
constexpr bool IsInnerByte(uint8_t b) { return b >= 0x20 && b <= 0x3F; }

// A parameter's number, within 0..INT16_MAX.
int FullParamNumber(std::string_view text) {
  // Plain digits are by far the most common parameter; anything else goes
  // through the full number reader of the settings.
  if (!text.empty() && text.size() <= 5) {
    int value = 0;
    bool digits = true;
    for (char c : text) {
      if (c < '0' || c > '9') {
        digits = false;
        break;
      }
      value = value * 10 + (c - '0');
    }
    if (digits) return value > INT16_MAX ? INT16_MAX : value;
  }
  return std::clamp(StrToInt(text), 0, static_cast<int>(INT16_MAX));
}

uint8_t ParamNumber(std::string_view text) { return static_cast<uint8_t>(FullParamNumber(text)); }

// The n-th parameter's text; empty when it is empty or missing.
std::string_view ParamText(int n, std::string_view sequence) {
  for (int i = 1; i < n; ++i) {
    size_t semi = sequence.find(';');
    if (semi == std::string_view::npos) return {};
    sequence.remove_prefix(semi + 1);
  }
  size_t semi = sequence.find(';');
  if (semi == std::string_view::npos) return {};
  return sequence.substr(0, semi);
}

struct Reader {
  ByteSource* in = nullptr;
  PictureTarget* t = nullptr;
  const ReadOptions* options = nullptr;
  int col = 1;
  int line = 1;
  int width = kScreenCols;  // where lines wrap: a wider picture keeps its lines
  int savedCol = 1, savedLine = 1;
  uint8_t attr = 0x07;
  // ESC[1m and ESC[5m as given: a colour of 24 bits or 256 may come out
  // bright without them, and a plain colour code after it must not stay so.
  bool bold = false, blink = false;
  bool stop = false;
  int lines = 0;
  Cell* cells = nullptr;  // the target's cells, lines x 80
  char seq[kMaxParamBytes + 3];
  size_t seqLen = 0;

  // PutTargetCell without the calls. Any cell that makes its line count as
  // used (a character, or a background other than the blank one) means the
  // line ends counted so far were not trailing ones.
  void Store(int x, int y, uint8_t ch) {
    if (ch != ' ' || ((attr >> 4) & 7) != t->blankBack) t->extraLines = 0;
    RecordWrite(t->order, x, y);
    if (x > kScreenCols) return;  // past column 80 of a wider picture
    if (y > lines && !Reach(y)) return;
    if (y >= 1 && x >= 1 && x <= kScreenCols)
      cells[static_cast<size_t>(y - 1) * kScreenCols + static_cast<size_t>(x - 1)] = MakeCell(ch, attr);
  }

  // A line below the target: it grows to hold it when it may.
  bool Reach(int y) {
    if (!ReachTargetLine(*t, y)) return false;
    lines = t->lines;
    cells = t->cells.data();
    return true;
  }

  bool IceColours() const { return t->iceFromStream || (t->sauce.present && t->sauce.IceColours()); }

  // A colour beyond the 16 as the nearest PC colour: any foreground, a
  // background of the 8 (16 with iCE colours, where the blink bit is the
  // bright background). The target notes when the colour was not exact.
  void ApproximateColour(bool foreground, int r, int g, int b) {
    const bool ice = IceColours();
    const uint8_t pc = NearestPcColour(r, g, b, foreground || ice ? 16 : 8);
    const Rgb shown = VgaColour(pc);
    if (shown.r != r || shown.g != g || shown.b != b) t->coloursApproximated = true;
    if (foreground)
      attr = static_cast<uint8_t>((attr & 0xF0) | pc);
    else if (ice)
      attr = static_cast<uint8_t>((attr & 0x0F) | pc << 4);
    else
      attr = static_cast<uint8_t>((attr & 0x8F) | pc << 4);
  }

  // ESC[0;R;G;Bt sets the background, ESC[1;R;G;Bt the foreground; other
  // "t" sequences (window operations of some terminals) mean nothing here.
  void TrueColour(std::string_view s) {
    if (ParamCount(s) != 4) return;
    const int which = AnsiParam(1, s, 255);
    if (which != 0 && which != 1) return;
    ApproximateColour(which == 1, AnsiParam(2, s, 0), AnsiParam(3, s, 0), AnsiParam(4, s, 0));
  }

  // Parameters of a collected sequence: one per ";" before the final byte.
  static int ParamCount(std::string_view s) {
    int semis = 0;
    for (char c : s) semis += c == ';';
    return semis;
  }

  void Sgr(std::string_view s) {
    // Parameters in order up to the first empty one (ESC[m and ESC[;5m
    // change nothing); the final byte behind the last ";" is not one.
    // next: the following parameter, -1 when it is empty or missing.
    auto next = [&s]() -> int {
      size_t semi = s.find(';');
      if (semi == std::string_view::npos || semi == 0) {
        s = {};
        return -1;
      }
      const int p = ParamNumber(s.substr(0, semi));
      s.remove_prefix(semi + 1);
      return p;
    };
    for (;;) {
      const int p = next();
      if (p < 0 || p == 255) return;
      if (p == 0) {
        attr = 0x07;
        bold = blink = false;
      } else if (p == 1) {
        attr |= 0x08;
        bold = true;
      } else if (p == 5) {
        attr |= 0x80;
        blink = true;
      } else if (p >= 30 && p <= 37) {
        attr = static_cast<uint8_t>((attr & 0xF0) | kAnsiToPc[p - 30] | (bold ? 0x08 : 0));
      } else if (p >= 40 && p <= 47) {
        attr = static_cast<uint8_t>((attr & 0x0F) | kAnsiToPc[p - 40] << 4 | (blink ? 0x80 : 0));
      } else if (p == 38 || p == 48) {
        // 38;2;R;G;B and 38;5;N (48 for the background).
        const int form = next();
        if (form == 2) {
          const int r = next(), g = next(), b = next();
          if (b < 0) return;
          ApproximateColour(p == 38, r, g, b);
        } else if (form == 5) {
          const int n = next();
          if (n < 0) return;
          const XtermColour c = XtermPaletteColour(n);
          ApproximateColour(p == 38, c.r, c.g, c.b);
        } else {
          return;  // a form not known: the rest cannot be told apart
        }
      }
    }
  }

  void CursorPosition(std::string_view s) {
    // Line and column 0 mean 1, as on any terminal; taken literally they
    // would send everything up to the next line end off the page.
    int y = AnsiNumber(1, s, 1), x = AnsiNumber(2, s, 1);
    line = y == 0 ? 1 : y;
    col = x == 0 ? 1 : x;
    if (line == 1 && col == 1 && in->BytesRead < 20) {
      // A home right after a clear (as animated files start) leaves the
      // file a clearing one.
      if (t->clearScreen != 0) t->clearScreen = 1;
      return;
    }
    if (line > TargetLineLimit(*t)) {
      stop = true;
      t->cut = true;
    }
    t->cursorPlaced = true;
    if (col != 1 || line != 1) t->order.AnimatedFile = true;
  }

  void ClearScreen(std::string_view s) {
    if (in->BytesRead >= 50 && !options->Process12) return;
    if (AnsiParam(1, s, 0) != 2) return;
    t->blankFore = attr & 0x8F;
    t->blankBack = (attr >> 4) & 7;
    t->clearScreen = 0;
    ClearTarget(*t);
  }

  void Music() {
    std::string text = "M";
    while (!in->EndOfInput) {
      uint8_t b = ReadByte(*in);
      if (b == kMusicEnd) break;
      if (text.size() <= MusicBuffer::kMaxTextBytes) text += static_cast<char>(b);
    }
    ParseMusic(t->music, text);
    if (t->musicFound) return;
    uint8_t plain = attr;
    attr |= 0x80;
    for (int i = 0; i < 9; ++i) Store(col + i, line, MusicMarker[i]);
    attr = plain;
    col = 1;
    ++line;
    t->musicFound = true;
  }

  // Reads a control sequence after ESC[ and carries it out. Returns a byte
  // that broke off the sequence (a control or text byte inside it), to be
  // read as ordinary input; -1 when there is none.
  int Sequence() {
    seqLen = 0;
    bool tooLong = false;
    uint8_t last = 0;
    for (;;) {
      if (in->EndOfInput) return -1;  // the input ended inside it
      last = ReadByte(*in);
      if (IsFinalByte(last)) break;
      if (!IsInnerByte(last)) return last;
      if (seqLen < kMaxParamBytes)
        seq[seqLen++] = static_cast<char>(last);
      else
        tooLong = true;
    }
    if (tooLong) return -1;  // garbage
    seq[seqLen++] = ';';
    seq[seqLen++] = static_cast<char>(last);
    std::string_view s(seq, seqLen);
    switch (last) {
      case 'm': Sgr(s); break;
      case 'H':
      case 'f':
      case 'F': CursorPosition(s); break;
      case 'A': {
        const int n = AnsiNumber(1, s, 1);
        line = std::max(line - n, 1);
        // Going up takes back line ends counted after the picture: a line
        // broken for its length comes back to where it was.
        t->extraLines = static_cast<uint8_t>(std::max(0, t->extraLines - n));
        break;
      }
      case 'B': line = std::min(line + AnsiNumber(1, s, 1), TargetLineLimit(*t)); break;
      case 'C': col = std::min(col + AnsiNumber(1, s, 1), width); break;
      case 'D': col = std::max(col - AnsiNumber(1, s, 1), 1); break;
      case 's':
        savedCol = col;
        savedLine = line;
        break;
      case 'u':
        col = savedCol;
        line = savedLine;
        break;
      case 'J': ClearScreen(s); break;
      case 'K':
        for (int x = col; x <= std::min(width, kScreenCols); ++x) Store(x, line, ' ');
        break;
      case 'M': Music(); break;
      case 't': TrueColour(s); break;
      case 'h':
      case 'l':
        // iCE colours: the blink bit as a bright background.
        if (s == "?33;h" || s == "?33;l") t->iceFromStream = last == 'h';
        break;
      default: break;  // not known: skipped whole ("p", key redefinition, among them)
    }
    return -1;
  }

  void Tab() {
    int stopCol = TabStopEnd(col, options->TABSIZE);
    for (int x = col; x <= stopCol; ++x) {
      if (col > width) break;
      Store(col, line, ' ');
      ++col;
    }
  }

  void Run() {
    ByteSource& f = *in;
    int pending = -1;  // a byte that broke off a sequence, read next
    while ((pending >= 0 || !f.EndOfInput) && !stop) {
      uint8_t c = 0;
      if (pending >= 0) {
        c = static_cast<uint8_t>(pending);
        pending = -1;
      } else {
        c = ReadByte(f);
      }
      switch (c) {
        case 27:
          if (!f.EndOfInput && ReadByte(f) == '[') {
            pending = Sequence();
          } else {
            // A lone escape is shown as the character; the byte after it is lost.
            Store(col, line, 27);
            ++col;
          }
          break;
        case 13: col = 1; break;
        case 10:
          // A line feed alone (Unix line ends) starts the next line as well.
          t->extraLines = static_cast<uint8_t>(t->extraLines + 1);
          col = 1;
          ++line;
          break;
        case 9: Tab(); break;
        default:
          Store(col, line, c);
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

uint8_t AnsiParam(int n, std::string_view sequence, uint8_t defaultValue) {
  const std::string_view text = ParamText(n, sequence);
  return text.empty() ? defaultValue : ParamNumber(text);
}

int AnsiNumber(int n, std::string_view sequence, int defaultValue) {
  const std::string_view text = ParamText(n, sequence);
  return text.empty() ? defaultValue : FullParamNumber(text);
}

PictureRead ReadAnsi(ByteSource& in, PictureTarget& target, const ReadOptions& options) {
  Reader r;
  r.in = &in;
  r.t = &target;
  r.options = &options;
  r.attr = static_cast<uint8_t>(target.blankFore + 16 * target.blankBack);
  r.bold = (r.attr & 0x08) != 0;
  r.blink = (r.attr & 0x80) != 0;
  r.lines = target.lines;
  r.width = LineWidth(target);
  r.cells = target.cells.data();
  r.Run();
  EndTargetRead(target);
  return {r.line, in.EndOfInput};
}
