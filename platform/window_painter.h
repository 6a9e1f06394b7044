// Draws the screen memory as the VGA text mode shows it, into the 32-bit
// pixels of a window: the same glyph rows (platform/glyphs.h) and palette
// (platform/vga_palette.h) as the PNG pictures of `txq --render`, so that a
// screenshot of the window at scale 1 equals the rendering. Keeps what each
// cell shows and paints only the cells that changed, each pixel as a square
// of scale x scale; the changed area comes out as rectangles for the window
// to send.
//
// The VGA's two blinking things blink at their own rates: the cursor every
// 8 frames of 70 Hz (on 8, off 8), characters with the blink bit every 16
// (unless the blink bit selects a bright background, iCE). The cursor is
// drawn in the foreground colour of the cell under it, over the scan lines
// the cursor shape names; the 8x16 font takes the shapes of the 8-line
// (CGA) form as the VGA BIOS's cursor emulation does (the underline 6-7 on
// lines 13-14). In the 9-dot mode the ninth column repeats the eighth for
// the line-drawing characters C0-DF and is background elsewhere.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/screen_memory.h"
#include "platform/terminal_renderer.h"
#include "platform/vga_font.h"

// Where the painter draws: 32-bit pixels, pitch pixels to a line, and the 16
// VGA colours as those pixels hold them.
struct WindowPixels {
  uint32_t* pixels = nullptr;
  int pitch = 0;
  int width = 0, height = 0;
  uint32_t colours[16] = {};
};

// How the screen is drawn.
struct WindowLook {
  int scale = 1;
  int cellWidth = 8;  // 8, or 9 for the VGA's 9-dot cells
  bool iceColours = false;
  int rows = 25;      // 25 with the 8x16 font; 43 or 50 with the 8x8 one
  bool operator==(const WindowLook&) const = default;
};

// The screen's size in pixels: 80 cells by 400 scan lines, each scaled.
int ScreenPixelWidth(const WindowLook& look);
int ScreenPixelHeight(const WindowLook& look);

// The largest scale (at least 1) at which the screen fits into width x height.
int LargestScaleIn(int width, int height, int cellWidth);

// Which of the two blinking things show at a moment (ms of a steady clock).
struct BlinkPhase {
  bool chars = true;
  bool cursor = true;
  bool operator==(const BlinkPhase&) const = default;
};
BlinkPhase BlinkPhaseAt(int64_t ms);
// Milliseconds from ms until one of the two phases changes.
int MsToNextBlinkChange(int64_t ms);

// The scan lines the cursor covers in a cell of fontHeight lines; false when
// the shape hides it.
bool CursorLines(uint16_t shape, int fontHeight, int* first, int* last);

// A part of the target that was painted, in its pixels.
struct PaintRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct WindowPainter {
  static constexpr uint32_t kUnknown = 0xFFFFFFFF;
  WindowLook look;
  int originX = 0, originY = 0;  // the screen's top left corner in the target
  // What each cell shows now: its cell, whether its glyph is blinked away,
  // and the cursor lines drawn over it.
  uint32_t shown[kScreenMaxRows * kScreenCols];
  bool known = false;  // false: the whole target is painted anew
  // What the last paint changed.
  std::vector<PaintRect> rects;
  int cellsPainted = 0;
};

// The next paint draws everything, the border around the screen included.
void InvalidateWindow(WindowPainter& p);
// Places the screen in the middle of a target of width x height.
void CentreScreen(WindowPainter& p, int width, int height);
// Brings the target up to date with the frame at that blink phase.
void PaintWindow(WindowPainter& p, const ScreenFrame& frame, BlinkPhase phase, const WindowPixels& target);
