/*
 * Paints the text screen into a window's 32-bit pixels, repainting only what changed. PaintWindow
 * folds each cell, its blink state and any cursor lines over it into one 32-bit shown value,
 * compares that with the value stored in the painter, and repaints only cells whose value differs.
 * Each row's changed cells become runs, and AddRun merges a run into the rectangle above when both
 * cover the same columns. When known is false, the whole target is first cleared to colour 0 and
 * one full-target rectangle stands for the paint. BlinkPhaseAt and MsToNextBlinkChange turn a
 * millisecond clock into the two blink phases and the wait until either flips.
 */
#include "platform/window_painter.h"

#include <algorithm>

#include "platform/cell.h"

namespace {

constexpr int kScanLines = 400;  // the text modes' scan lines: 25 x 16 or 50 x 8
// The VGA's frame rate and its two blink periods, in frames (on and off).
constexpr double kFrameMs = 1000.0 / 70.0;
constexpr int64_t kCursorHalfMs = static_cast<int64_t>(8 * kFrameMs);   // 114 ms
constexpr int64_t kCharHalfMs = static_cast<int64_t>(16 * kFrameMs);    // 228 ms

// Bits of a shown value above the 16 of the cell.
constexpr uint32_t kHiddenGlyph = 1u << 16;
constexpr uint32_t kCursorOver = 1u << 17;
// The first cursor line sits in bits 18..22 and the last in bits 23..27; PaintCell reads each back
// masked with 31, so bit 31 is never set and no shown value can equal kUnknown.
constexpr int kCursorFirstShift = 18, kCursorLastShift = 23;

const VgaFont& FontOf(const WindowLook& look) { return VgaFontForRows(look.rows); }

bool IsLineDrawing(uint8_t code) { return code >= 0xC0 && code <= 0xDF; }

// Fills a rectangle of the target with one colour.
void Fill(const WindowPixels& t, int x, int y, int w, int h, uint32_t colour) {
  x = std::max(0, x);
  y = std::max(0, y);
  w = std::min(w, t.width - x);
  h = std::min(h, t.height - y);
  for (int row = 0; row < h; ++row) std::fill_n(t.pixels + static_cast<size_t>(y + row) * t.pitch + x, w, colour);
}

// The value that tells whether a cell must be painted again.
uint32_t ShownValue(Cell cell, bool ice, BlinkPhase phase, bool cursorHere, int first, int last) {
  uint32_t v = cell;
  // Without iCE, attribute bit 7 means blink, so the glyph is hidden only in the off half of the
  // character phase; with iCE the bit brightens the background instead.
  if (!ice && (CellAttr(cell) & 0x80) && !phase.chars) v |= kHiddenGlyph;
  if (cursorHere) v |= kCursorOver | static_cast<uint32_t>(first) << kCursorFirstShift | static_cast<uint32_t>(last) << kCursorLastShift;
  return v;
}

void PaintCell(const WindowPainter& p, const WindowPixels& t, int col, int row, uint32_t shown) {
  const WindowLook& look = p.look;
  const VgaFont& font = FontOf(look);
  const Cell cell = static_cast<Cell>(shown & 0xFFFF);
  const uint8_t code = CellChar(cell), attr = CellAttr(cell);
  const uint32_t fg = t.colours[attr & 15];
  const uint32_t bg = t.colours[look.iceColours ? (attr >> 4) & 15 : (attr >> 4) & 7];
  const bool hidden = (shown & kHiddenGlyph) != 0;
  const bool cursor = (shown & kCursorOver) != 0;
  const int first = static_cast<int>((shown >> kCursorFirstShift) & 31), last = static_cast<int>((shown >> kCursorLastShift) & 31);
  const uint8_t* glyph = VgaGlyph(font, code);
  const int s = look.scale, w = look.cellWidth;
  const int x0 = p.originX + col * w * s, y0 = p.originY + row * font.height * s;
  // 9 columns at scale 16 is 144 pixels, the widest line, because LargestScaleIn clamps the scale
  // to 16.
  uint32_t line[9 * 16];  // one pixel line of the cell, scaled (scale is at most 16)
  for (int r = 0; r < font.height; ++r) {
    unsigned bits = hidden ? 0 : glyph[r];
    // Bit 0 is the glyph's eighth column, which is copied into the ninth only for C0-DF.
    bool ninth = w == 9 && IsLineDrawing(code) && (bits & 1);
    if (cursor && r >= first && r <= last) {
      bits = 0xFF;
      ninth = true;
    }
    uint32_t* out = line;
    for (int x = 0; x < 8; ++x, out += s) std::fill_n(out, s, (bits & (0x80u >> x)) ? fg : bg);
    if (w == 9) std::fill_n(out, s, ninth ? fg : bg);
    for (int dy = 0; dy < s; ++dy) {
      const int y = y0 + r * s + dy;
      if (y < 0 || y >= t.height) continue;
      // The origin is negative when the target is smaller than the screen, so from skips pixels
      // left of the target and to stops at its right edge.
      const int from = std::max(0, -x0), to = std::min(w * s, t.width - x0);
      if (to > from) std::copy(line + from, line + to, t.pixels + static_cast<size_t>(y) * t.pitch + x0 + from);
    }
  }
}

// Adds the cells col..col+count-1 of row as a rectangle, joined to the one
// above when it covers the same columns.
void AddRun(WindowPainter& p, int row, int col, int count) {
  const int s = p.look.scale, w = p.look.cellWidth, h = FontOf(p.look).height;
  PaintRect r{p.originX + col * w * s, p.originY + row * h * s, count * w * s, h * s};
  if (!p.rects.empty()) {
    PaintRect& last = p.rects.back();
    // For example, runs over columns 3..5 on rows 2 and 3 become one rectangle two cells high.
    if (last.x == r.x && last.w == r.w && last.y + last.h == r.y) {
      last.h += r.h;
      return;
    }
  }
  p.rects.push_back(r);
}

}  // namespace

int ScreenPixelWidth(const WindowLook& look) { return kScreenCols * look.cellWidth * look.scale; }
int ScreenPixelHeight(const WindowLook& look) { return kScanLines * look.scale; }

int LargestScaleIn(int width, int height, int cellWidth) {
  // For example, 1440 x 900 with 9-dot cells gives min(1440/720, 900/400) = min(2, 2) = 2.
  int s = std::min(width / (kScreenCols * cellWidth), height / kScanLines);
  return std::clamp(s, 1, 16);
}

BlinkPhase BlinkPhaseAt(int64_t ms) {
  ms = std::max<int64_t>(0, ms);
  // Phases are on in even half-periods: characters show for ms 0..227 and are hidden for ms
  // 228..455.
  return BlinkPhase{(ms / kCharHalfMs) % 2 == 0, (ms / kCursorHalfMs) % 2 == 0};
}

int MsToNextBlinkChange(int64_t ms) {
  ms = std::max<int64_t>(0, ms);
  // For example, at ms 300 the cursor flips in 114 - 72 = 42 ms and the characters in 228 - 72 =
  // 156, so the result is 42.
  const int64_t toCursor = kCursorHalfMs - ms % kCursorHalfMs, toChars = kCharHalfMs - ms % kCharHalfMs;
  return static_cast<int>(std::min(toCursor, toChars));
}

bool CursorLines(uint16_t shape, int fontHeight, int* first, int* last) {
  const int start = (shape >> 8) & 0x3F, end = shape & 0x1F;
  if (start & 0x20) return false;  // the hidden cursor
  int a = start, b = end;
  if (fontHeight > 8 && start < 8 && end < 8) {
    // An 8-line shape in the 16-line font, as the VGA BIOS emulates it.
    b = end * 2;
    a = end == start + 1 ? b - 1 : start * 2;
  }
  // A start after the end, or one below the font's last line, draws no cursor.
  if (a > b || a >= fontHeight) return false;
  *first = a;
  *last = std::min(b, fontHeight - 1);
  return true;
}

void InvalidateWindow(WindowPainter& p) { p.known = false; }

// The origin goes negative when the target is smaller than the screen, and the border moves, so
// the next paint redraws everything.
void CentreScreen(WindowPainter& p, int width, int height) {
  p.originX = (width - ScreenPixelWidth(p.look)) / 2;
  p.originY = (height - ScreenPixelHeight(p.look)) / 2;
  p.known = false;
}

void PaintWindow(WindowPainter& p, const ScreenFrame& frame, BlinkPhase phase, const WindowPixels& target) {
  p.rects.clear();
  p.cellsPainted = 0;
  const int rows = std::clamp(frame.rows, 1, kScreenMaxRows);
  // A new row count selects the other font and cell height, so every cell and the border must be
  // painted anew.
  if (p.look.rows != rows) {
    p.look.rows = rows;
    p.known = false;
  }
  const int fontHeight = FontOf(p.look).height;
  int first = 0, last = 0;
  const bool cursorOn = phase.cursor && CursorLines(frame.cursorShape, fontHeight, &first, &last) &&
                        frame.cursorX >= 1 && frame.cursorX <= kScreenCols && frame.cursorY >= 1 && frame.cursorY <= rows;
  if (!p.known) {
    // Everything anew: the border (and the rows a 43-line screen leaves
    // empty) in black.
    Fill(target, 0, 0, target.width, target.height, target.colours[0]);
    std::fill(std::begin(p.shown), std::end(p.shown), WindowPainter::kUnknown);
    p.rects.push_back(PaintRect{0, 0, target.width, target.height});
  }
  // This is taken before the loop because known turns true only at the end, and a whole repaint
  // adds no runs since its full rectangle covers them.
  const bool whole = !p.known;
  for (int row = 0; row < rows; ++row) {
    int runStart = -1;
    // The extra pass at col == kScreenCols is never dirty, so it closes a run that reaches the
    // last column.
    for (int col = 0; col <= kScreenCols; ++col) {
      bool dirty = false;
      if (col < kScreenCols) {
        const int i = row * kScreenCols + col;
        const bool cursorHere = cursorOn && frame.cursorX == col + 1 && frame.cursorY == row + 1;
        const uint32_t v = ShownValue(frame.cells[i], p.look.iceColours, phase, cursorHere, first, last);
        if (v != p.shown[i]) {
          p.shown[i] = v;
          PaintCell(p, target, col, row, v);
          ++p.cellsPainted;
          dirty = true;
        }
      }
      if (dirty && runStart < 0) runStart = col;
      if (!dirty && runStart >= 0) {
        if (!whole) AddRun(p, row, runStart, col - runStart);
        runStart = -1;
      }
    }
  }
  p.known = true;
}
