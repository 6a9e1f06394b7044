// The window's mouse as the text screen sees it: SDL's button, motion and
// wheel events turned into events on cells (column 1..80, row 1..rows), the
// record the machine's input path takes beside the keys.
#pragma once
#include <cstdint>

#include "platform/sdl_library.h"

struct WindowMouseEvent {
  enum class Kind { Press, Release, Move, Wheel };
  Kind kind = Kind::Move;
  int button = 0;       // 1 left, 2 middle, 3 right (Press, Release); buttons held as bits 1, 2, 4 (Move)
  int x = 1, y = 1;     // the cell under the pointer, clamped to the screen
  int wheel = 0;        // Wheel: lines, positive away from the user
  uint8_t modifiers = 0;  // Shift/Ctrl/Alt bits held
};

// Where the cells lie in the window's pixels.
struct WindowGeometry {
  int originX = 0, originY = 0;
  int cellWidth = 8, cellHeight = 16;  // in window pixels (scaled)
  int rows = 25;
};

// The event for an SDL mouse event; false for other events, for buttons
// other than the three, and for a motion that stays in the cell lastX, lastY
// with the same buttons (lastButtons).
bool TranslateMouse(const SDL_Event& e, const WindowGeometry& g, uint8_t modifiers, int lastX, int lastY,
                    int lastButtons, WindowMouseEvent* out);
