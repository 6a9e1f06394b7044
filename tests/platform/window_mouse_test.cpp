// The window's mouse on cells: pixels to columns and rows at any scale and
// border, clamped to the screen; presses, drags to other cells while a
// button is held, releases, a wheel notch each, as the terminal's mouse
// reports them.
#include "platform/window_mouse.h"

#include <gtest/gtest.h>

#include "platform/bios.h"

namespace {

// Builds a button press or release at window pixels.
SDL_Event SdlButton(bool down, int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// state holds the buttons held during the motion, as SDL's button masks.
SDL_Event SdlMotion(int x, int y, uint32_t state = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = state;
  return e;
}

// The cell report a test expects; columns and rows count from 1.
MouseInput CellAction(MouseAction action, uint8_t button, int x, int y, uint8_t modifiers = 0) {
  MouseInput m;
  m.action = action;
  m.button = button;
  m.x = x;
  m.y = y;
  m.modifiers = modifiers;
  return m;
}

// A positive y is a notch away from the user; direction can mark the sign as flipped.
SDL_Event SdlWheel(int y, uint32_t direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  e.wheel.direction = direction;
  return e;
}

TEST(WindowMouse, PixelsBecomeCells) {
  struct Case {
    WindowGeometry g;
    int px, py;
    int x, y;
  };
  // A geometry gives the screen's pixel offset, one cell's pixel size and the row count. The cell
  // is (pixel - offset) / cell size + 1, clamped to the screen: 17 / 16 = 1 gives column 2, and
  // (1900 - 320) / 16 = 98 is clamped to 80.
  const Case cases[] = {
      {{0, 0, 8, 16, 25}, 0, 0, 1, 1},
      {{0, 0, 8, 16, 25}, 639, 399, 80, 25},
      {{0, 0, 16, 32, 25}, 17, 33, 2, 2},          // scale 2
      {{320, 140, 16, 32, 25}, 320, 140, 1, 1},    // full screen, centred
      {{320, 140, 16, 32, 25}, 10, 10, 1, 1},      // on the border: clamped
      {{320, 140, 16, 32, 25}, 1900, 1000, 80, 25},
      {{0, 0, 8, 8, 50}, 5, 399, 1, 50},           // 8x8 cells
      {{0, 0, 9, 16, 25}, 9, 0, 2, 1},             // 9-dot cells
  };
  for (const Case& c : cases) {
    WindowMouse mouse;
    EXPECT_EQ(mouse.Translate(SdlButton(true, c.px, c.py), c.g, 0),
              std::vector<MouseInput>{CellAction(MouseAction::Press, kMouseLeft, c.x, c.y)})
        << c.px << "," << c.py;
  }
}

TEST(WindowMouse, APressDragAndReleaseOnCells) {
  const WindowGeometry g{0, 0, 8, 16, 25};
  WindowMouse mouse;
  using V = std::vector<MouseInput>;
  // Motion with no button held reports nothing.
  EXPECT_EQ(mouse.Translate(SdlMotion(3, 3), g, 0), V{}) << "no button held: no report";
  EXPECT_EQ(mouse.Translate(SdlMotion(20, 3), g, 0), V{});
  EXPECT_EQ(mouse.Translate(SdlButton(true, 20, 3), g, kLeftShift), V{CellAction(MouseAction::Press, kMouseLeft, 3, 1, kLeftShift)});
  // A drag is reported only when the pointer reaches another cell: (22, 5) is still column 3, row
  // 1.
  EXPECT_EQ(mouse.Translate(SdlMotion(22, 5, SDL_BUTTON_LMASK), g, 0), V{}) << "the same cell";
  EXPECT_EQ(mouse.Translate(SdlMotion(30, 20, SDL_BUTTON_LMASK), g, 0), V{CellAction(MouseAction::Drag, kMouseLeft, 4, 2)});
  // Pixels outside the window are clamped to the edge cell, for drags and for the release that
  // follows.
  EXPECT_EQ(mouse.Translate(SdlMotion(-50, 900, SDL_BUTTON_LMASK), g, 0), V{CellAction(MouseAction::Drag, kMouseLeft, 1, 25)})
      << "dragged out of the window: the edge cell";
  EXPECT_EQ(mouse.Translate(SdlButton(false, -50, 900), g, 0), V{CellAction(MouseAction::Release, kMouseLeft, 1, 25)});
  EXPECT_EQ(mouse.Translate(SdlMotion(100, 100), g, 0), V{}) << "released: moves report nothing";
  // A release whose press the window never saw, and buttons beyond the three.
  EXPECT_EQ(mouse.Translate(SdlButton(false, 0, 0, SDL_BUTTON_RIGHT), g, 0), V{});
  EXPECT_EQ(mouse.Translate(SdlButton(true, 0, 0, SDL_BUTTON_X1), g, 0), V{});
  EXPECT_EQ(mouse.Translate(SdlButton(true, 0, 0, SDL_BUTTON_RIGHT), g, 0), V{CellAction(MouseAction::Press, kMouseRight, 1, 1)});
  // Forget drops the held buttons, so motion with the right button's mask no longer reports drags.
  mouse.Forget();
  EXPECT_EQ(mouse.Translate(SdlMotion(100, 100, SDL_BUTTON_RMASK), g, 0), V{}) << "the window lost the mouse";
}

TEST(WindowMouse, EachWheelNotchIsOneActionWhereThePointerIs) {
  const WindowGeometry g{0, 0, 8, 16, 25};
  WindowMouse mouse;
  using V = std::vector<MouseInput>;
  mouse.Translate(SdlMotion(30, 70), g, 0);
  // Wheel notches are reported at the cell of the last motion: 30 / 8 = 3 gives column 4, and 70 /
  // 16 = 4 gives row 5.
  const MouseInput up = CellAction(MouseAction::WheelUp, kMouseNoButton, 4, 5, kCtrl);
  const MouseInput down = CellAction(MouseAction::WheelDown, kMouseNoButton, 4, 5);
  EXPECT_EQ(mouse.Translate(SdlWheel(1), g, kCtrl), V{up});
  // -2 gives two down notches; a flipped direction reverses the sign, so 2 flipped is also two
  // downs.
  EXPECT_EQ(mouse.Translate(SdlWheel(-2), g, 0), (V{down, down}));
  EXPECT_EQ(mouse.Translate(SdlWheel(2, SDL_MOUSEWHEEL_FLIPPED), g, 0), (V{down, down})) << "natural scrolling";
  EXPECT_EQ(mouse.Translate(SdlWheel(0), g, 0), V{}) << "a sideways wheel";
  // A spin of 1000 notches is reported as 10 actions.
  EXPECT_EQ(mouse.Translate(SdlWheel(-1000), g, 0).size(), 10u) << "a wild spin, bounded";
}

}  // namespace
