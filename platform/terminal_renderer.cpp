#include "platform/terminal_renderer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "platform/bios.h"
#include "platform/console.h"
#include "platform/cp437.h"

ScreenFrame CurrentScreenFrame() {
  ScreenFrame f;
  f.cells = gScreen.cells;
  f.rows = gScreen.rows;
  f.hints = gScreen.hints;
  f.hintCount = gScreen.hintCount;
  f.hintsOverflowed = gScreen.hintsOverflowed;
  f.cursorX = gConsole.cursorX;
  f.cursorY = gConsole.cursorY;
  f.cursorShape = gBios.cursorShape;
  return f;
}

void ClearScrollHints() {
  gScreen.hintCount = 0;
  gScreen.hintsOverflowed = false;
}

namespace {

constexpr int kScrollCostCells = 10;  // what a scroll command costs, counted in repainted cells

// Code page 437 glyphs as UTF-8, computed once.
const std::array<std::string, 256>& Glyphs() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int c = 0; c < 256; ++c) {
      t[c] = Cp437ToUtf8(static_cast<uint8_t>(c));
      if (t[c].empty()) t[c].push_back(' ');  // every cell must move the cursor on by one
    }
    return t;
  }();
  return table;
}

void AppendNumber(std::string* out, int n) {
  char buf[12];
  int len = 0;
  do {
    buf[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) out->push_back(buf[--len]);
}

// CSI n <final>, with n left out when it is 1.
void AppendCsiCount(std::string* out, int n, char final) {
  out->append("\x1b[");
  if (n != 1) AppendNumber(out, n);
  out->push_back(final);
}

struct Pen {
  int fg, bg, blink;
};

Pen PenOf(const TerminalRenderer& r, uint8_t attr) {
  // The Linux console shows the blink attribute as a bright background (and
  // ignores SGR 100-107), so there the blink bit selects one; it does so
  // in iCE mode too.
  if (r.iceColours && r.colours != TerminalColours::Linux) return Pen{attr & 15, (attr >> 4) & 15, 0};
  return Pen{attr & 15, (attr >> 4) & 7, (attr & 0x80) ? 1 : 0};
}

void AppendColourParam(const TerminalRenderer& r, std::string* out, int colour, bool background) {
  AppendSgrColour(out, colour, background, r.colours);
}

// The shortest SGR parameters that take a terminal writing with the pen
// (fg, bg, blink) (-1 = not known) to attr: only the parts that change, or a
// reset followed by everything, whichever is shorter. Empty when nothing
// changes.
std::string PenChange(const TerminalRenderer& r, int fg, int bg, int blink, uint8_t attr) {
  Pen p = PenOf(r, attr);
  if (p.fg == fg && p.bg == bg && p.blink == blink) return {};

  std::string full = "0;";
  AppendColourParam(r, &full, p.fg, false);
  full.push_back(';');
  AppendColourParam(r, &full, p.bg, true);
  if (p.blink) full.append(";5");

  std::string best = full;
  if (fg >= 0 && bg >= 0 && blink >= 0) {
    std::string part;
    auto add = [&](auto fn) {
      if (!part.empty()) part.push_back(';');
      fn();
    };
    if (p.fg != fg) add([&] { AppendColourParam(r, &part, p.fg, false); });
    if (p.bg != bg) add([&] { AppendColourParam(r, &part, p.bg, true); });
    if (p.blink != blink) add([&] { part.append(p.blink ? "5" : "25"); });
    if (part.size() < best.size()) best = part;
  }
  return "\x1b[" + best + "m";
}

size_t PenChangeCost(const TerminalRenderer& r, int fg, int bg, int blink, int attr) {
  return PenChange(r, fg, bg, blink, static_cast<uint8_t>(attr)).size();
}

// Makes the terminal write in attr.
void SetPen(TerminalRenderer& r, uint8_t attr, std::string* out) {
  out->append(PenChange(r, r.penFg, r.penBg, r.penBlink, attr));
  Pen p = PenOf(r, attr);
  r.penFg = p.fg;
  r.penBg = p.bg;
  r.penBlink = p.blink;
}

// Moves within the row the cursor is on (or lands on) from column `from`
// (0 = not known) to column `to`; the candidates are compared by length.
std::string HorizontalMove(const TerminalRenderer& r, const ScreenFrame& f, int y, int from, int to, Pen pen) {
  if (from == to) return {};
  std::string best = "\r";
  if (to > 1) AppendCsiCount(&best, to - 1, 'C');
  auto consider = [&](std::string s) {
    if (s.size() < best.size()) best = std::move(s);
  };
  std::string cha;
  AppendCsiCount(&cha, to, 'G');
  consider(std::move(cha));
  if (from == 0) return best;
  if (to > from) {
    std::string cuf;
    AppendCsiCount(&cuf, to - from, 'C');
    consider(std::move(cuf));
    // Writing the cells in between again, when they already show what they
    // should in the colours the terminal writes with, may be shorter still.
    std::string through;
    bool ok = true;
    const auto& glyphs = Glyphs();
    for (int x = from; x < to && ok; ++x) {
      int i = (y - 1) * kScreenCols + (x - 1);
      uint32_t s = r.shown[i];
      Pen p = PenOf(r, CellAttr(f.cells[i]));
      ok = s == f.cells[i] && p.fg == pen.fg && p.bg == pen.bg && p.blink == pen.blink &&
           through.size() < best.size();
      if (ok) through += glyphs[CellChar(f.cells[i])];
    }
    if (ok) consider(std::move(through));
  } else {
    int n = from - to;
    if (n <= 3) consider(std::string(static_cast<size_t>(n), '\b'));
    std::string cub;
    AppendCsiCount(&cub, n, 'D');
    consider(std::move(cub));
  }
  return best;
}

// The moves from the terminal's cursor to (x, y) that stay in place: a
// vertical move (LF, CUD, CUU, RI) followed by a horizontal one. Empty when
// the cursor's row is not known.
std::string RelativeMove(const TerminalRenderer& r, const ScreenFrame& f, int fromX, int fromY, int x, int y,
                         Pen pen, bool* possible) {
  *possible = fromY != 0;
  if (fromY == 0) return {};
  std::string vertical;
  int dy = y - fromY;
  if (dy > 0) {
    // The cursor is above y, so a line feed never reaches the bottom margin.
    if (dy <= 3)
      vertical.assign(static_cast<size_t>(dy), '\n');
    else
      AppendCsiCount(&vertical, dy, 'B');
  } else if (dy == -1) {
    vertical = "\x1bM";  // RI: the cursor is below the top margin, so it only moves
  } else if (dy < 0) {
    AppendCsiCount(&vertical, -dy, 'A');
  }
  return vertical + HorizontalMove(r, f, y, fromX, x, pen);
}

// The cheapest way from the terminal's cursor to (x, y): an absolute CUP, a
// relative move, or a return to the saved cursor (which also brings back the
// saved pen) followed by a relative move. attr is the colour of the cell
// about to be written there, or -1 when only the cursor is placed.
void MoveCursor(TerminalRenderer& r, const ScreenFrame& f, int x, int y, std::string* out, int attr = -1) {
  if (r.curX == x && r.curY == y) return;
  std::string best = "\x1b[";
  if (y != 1 || x != 1) AppendNumber(&best, y);
  if (x != 1) {
    best.push_back(';');
    AppendNumber(&best, x);
  }
  best.push_back('H');
  bool possible = false;
  std::string relative = RelativeMove(r, f, r.curX, r.curY, x, y, Pen{r.penFg, r.penBg, r.penBlink}, &possible);
  if (possible && relative.size() < best.size()) best = std::move(relative);

  // Some terminals bring back the cursor's visibility and shape with ESC 8
  // too, others do not: the slot is only used while they are as saved.
  bool slotUsable = r.savedY != 0 && r.savedCursorVisible == r.cursorVisible && r.savedCursorStyle == r.cursorStyle;
  if (slotUsable) {
    std::string restore = "\x1b" "8";
    if (r.savedX != x || r.savedY != y)
      restore += RelativeMove(r, f, r.savedX, r.savedY, x, y, Pen{r.savedFg, r.savedBg, r.savedBlink}, &possible);
    size_t stayCost = best.size(), restoreCost = restore.size();
    if (attr >= 0) {
      stayCost += PenChangeCost(r, r.penFg, r.penBg, r.penBlink, attr);
      restoreCost += PenChangeCost(r, r.savedFg, r.savedBg, r.savedBlink, attr);
    }
    if (restoreCost < stayCost) {
      best = std::move(restore);
      r.penFg = r.savedFg;
      r.penBg = r.savedBg;
      r.penBlink = r.savedBlink;
    }
  }
  out->append(best);
  r.curX = x;
  r.curY = y;
}

// Keeps the place and pen of a status-line write in the saved-cursor slot
// when the cursor has just come there from another row.
void SaveStatusPlace(TerminalRenderer& r, const ScreenFrame& f, int x, int y, int cameFromY, std::string* out) {
  if (y != f.rows || cameFromY == y || r.cursorVisible < 0 || r.cursorStyle < 0) return;
  if (r.savedX == x && r.savedY == y && r.savedFg == r.penFg && r.savedBg == r.penBg && r.savedBlink == r.penBlink &&
      r.savedCursorVisible == r.cursorVisible && r.savedCursorStyle == r.cursorStyle)
    return;
  out->append("\x1b" "7");
  r.savedX = x;
  r.savedY = y;
  r.savedFg = r.penFg;
  r.savedBg = r.penBg;
  r.savedBlink = r.penBlink;
  r.savedCursorVisible = r.cursorVisible;
  r.savedCursorStyle = r.cursorStyle;
}

int CursorStyle(uint16_t shape) {
  int start = (shape >> 8) & 0x1F;
  return start <= 3 ? 1 : 3;  // blinking block / blinking underline, as the PC's cursor blinks
}

bool CursorVisible(const ScreenFrame& f) {
  return ((f.cursorShape >> 8) & 0x20) == 0 && f.cursorX >= 1 && f.cursorX <= kScreenCols && f.cursorY >= 1 &&
         f.cursorY <= f.rows;
}

void ForgetState(TerminalRenderer& r) {
  std::fill(std::begin(r.shown), std::end(r.shown), TerminalRenderer::kUnknown);
  r.shownRows = 0;
  r.curX = r.curY = 0;
  r.penFg = r.penBg = r.penBlink = -1;
  r.savedX = r.savedY = 0;
  r.savedFg = r.savedBg = r.savedBlink = -1;
  r.savedCursorVisible = r.savedCursorStyle = -1;
  r.cursorVisible = -1;
  r.cursorStyle = -1;
}

void ShowTooSmall(TerminalRenderer& r, int rows, std::string* out) {
  if (r.tooSmallCols == r.termCols && r.tooSmallRows == r.termRows && r.tooSmallNeed == rows && r.shownRows == 0) return;
  ForgetState(r);
  r.tooSmallCols = r.termCols;
  r.tooSmallRows = r.termRows;
  r.tooSmallNeed = rows;
  // Raw output: a new line is CR LF.
  std::string text = "txq needs a terminal of at least 80 x " + std::to_string(rows) + "; this one is " +
                     std::to_string(r.termCols) + " x " + std::to_string(r.termRows) +
                     ".\r\nMake it larger, or press Esc twice to end txq (unsaved pages go to rescue files).";
  out->append("\x1b[?25l\x1b[0m\x1b[H\x1b[2J\x1b[?7h");
  // Autowrap back on so the message wraps inside a narrow terminal.
  out->append(text);
}

int CountDifferences(const ScreenFrame& f, const uint32_t* shown) {
  int n = 0;
  for (int i = 0; i < f.rows * kScreenCols; ++i) n += shown[i] != f.cells[i];
  return n;
}

// Moves the shadow rows as the terminal's scroll does: rows that scroll in
// are blank in a colour we cannot be sure of, so they count as unknown.
void ScrollShadow(uint32_t* shown, int top, int bottom, int lines) {
  int height = bottom - top + 1;
  uint32_t* base = shown + (top - 1) * kScreenCols;
  size_t rowBytes = sizeof(uint32_t) * kScreenCols;
  if (lines > 0) {
    std::memmove(base, base + lines * kScreenCols, rowBytes * static_cast<size_t>(height - lines));
    std::fill(base + (height - lines) * kScreenCols, base + height * kScreenCols, TerminalRenderer::kUnknown);
  } else {
    int n = -lines;
    std::memmove(base + n * kScreenCols, base, rowBytes * static_cast<size_t>(height - n));
    std::fill(base, base + n * kScreenCols, TerminalRenderer::kUnknown);
  }
}

void SendScroll(TerminalRenderer& r, int top, int bottom, int lines, std::string* out) {
  bool region = !(top == 1 && bottom == r.termRows);
  if (region) {
    out->append("\x1b[");
    AppendNumber(out, top);
    out->push_back(';');
    AppendNumber(out, bottom);
    out->push_back('r');
  }
  if (r.scrollByIndex) {
    out->append("\x1b[");
    AppendNumber(out, lines > 0 ? bottom : top);
    out->push_back('H');
    for (int i = 0; i < std::abs(lines); ++i) out->append(lines > 0 ? "\n" : "\x1bM");
  } else {
    AppendCsiCount(out, std::abs(lines), lines > 0 ? 'S' : 'T');  // SU / SD
  }
  if (region) out->append("\x1b[r");
  // DECSTBM homes the cursor on most terminals, but not all: ask for a CUP next.
  r.curX = r.curY = 0;
}

// Turns the recorded scrolls into terminal scrolls where that leaves fewer
// cells to repaint. Runs of scrolls of the same region in the same direction
// become one command.
void ApplyScrollHints(TerminalRenderer& r, const ScreenFrame& f, std::string* out) {
  if (f.hintsOverflowed || f.hintCount <= 0) return;
  for (int i = 0; i < f.hintCount;) {
    ScrollHint h = f.hints[i++];
    while (i < f.hintCount && f.hints[i].top == h.top && f.hints[i].bottom == h.bottom &&
           (f.hints[i].lines > 0) == (h.lines > 0)) {
      h.lines += f.hints[i++].lines;
    }
    int height = h.bottom - h.top + 1;
    if (h.top < 1 || h.bottom > f.rows || height < 2 || h.lines == 0 || std::abs(h.lines) >= height) continue;
    uint32_t trial[kScreenMaxRows * kScreenCols];
    std::memcpy(trial, r.shown, sizeof(trial));
    ScrollShadow(trial, h.top, h.bottom, h.lines);
    if (CountDifferences(f, trial) + kScrollCostCells >= CountDifferences(f, r.shown)) continue;
    std::memcpy(r.shown, trial, sizeof(trial));
    SendScroll(r, h.top, h.bottom, h.lines, out);
  }
}

}  // namespace

void InvalidateTerminal(TerminalRenderer& r) {
  ForgetState(r);
  r.tooSmallCols = r.tooSmallRows = 0;
}

void SetTerminalSize(TerminalRenderer& r, int cols, int rows) {
  r.termCols = cols;
  r.termRows = rows;
  InvalidateTerminal(r);
}

void RenderFrame(TerminalRenderer& r, const ScreenFrame& f, std::string* out) {
  if (r.termCols < kScreenCols || r.termRows < f.rows) {
    ShowTooSmall(r, f.rows, out);
    return;
  }
  r.tooSmallCols = r.tooSmallRows = 0;
  if (r.shownRows != f.rows) {
    ForgetState(r);
    // Autowrap off: writing the last column must never scroll the screen.
    out->append("\x1b[?7l\x1b[0m\x1b[H\x1b[2J");
    r.curX = r.curY = 1;
    r.shownRows = f.rows;
  } else {
    ApplyScrollHints(r, f, out);
  }

  const auto& glyphs = Glyphs();
  for (int y = 1; y <= f.rows; ++y) {
    for (int x = 1; x <= kScreenCols; ++x) {
      int i = (y - 1) * kScreenCols + (x - 1);
      Cell c = f.cells[i];
      if (r.shown[i] == c) continue;
      int cameFromY = r.curY;
      MoveCursor(r, f, x, y, out, CellAttr(c));
      SetPen(r, CellAttr(c), out);
      SaveStatusPlace(r, f, x, y, cameFromY, out);
      out->append(glyphs[CellChar(c)]);
      r.shown[i] = c;
      // With autowrap off the cursor stays in the last column; treat it as unknown.
      r.curX = x < kScreenCols ? x + 1 : 0;
    }
  }

  bool visible = CursorVisible(f);
  if (visible) {
    MoveCursor(r, f, f.cursorX, f.cursorY, out);
    int style = CursorStyle(f.cursorShape);
    if (style != r.cursorStyle) {
      out->append("\x1b[");
      AppendNumber(out, style);
      out->append(" q");
      r.cursorStyle = style;
    }
  }
  if ((visible ? 1 : 0) != r.cursorVisible) {
    out->append(visible ? "\x1b[?25h" : "\x1b[?25l");
    r.cursorVisible = visible ? 1 : 0;
  }
}
