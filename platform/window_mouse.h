// The window's mouse as the text screen sees it: SDL's button, motion and
// wheel events turned into mouse actions on cells (column 1..80, row
// 1..rows), the same MouseInput a terminal's mouse reports make: a press, a
// drag to another cell while a button is held, a release, one wheel notch
// each. A motion with no button held reports nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/input_event.h"
#include "platform/sdl_library.h"

// Where the cells lie in the window's pixels.
struct WindowGeometry {
  int originX = 0, originY = 0;
  int cellWidth = 8, cellHeight = 16;  // in window pixels (scaled)
  int rows = 25;
};

class WindowMouse {
 public:
  // The mouse actions of one SDL event (none for the other events and for
  // buttons other than the three), with the Shift/Ctrl/Alt bits held.
  std::vector<MouseInput> Translate(const SDL_Event& e, const WindowGeometry& g, uint8_t modifiers);
  // The window lost the mouse: the buttons count as let go.
  void Forget() { held_ = 0; }
  int x() const { return x_; }
  int y() const { return y_; }

 private:
  int x_ = 1, y_ = 1;  // the cell under the pointer
  int held_ = 0;       // buttons held, as bits 1 << button
};
