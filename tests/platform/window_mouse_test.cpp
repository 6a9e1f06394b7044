// The window's mouse on cells: pixels to columns and rows at any scale and
// border, clamped to the screen; motion only when the cell or the buttons
// change; the wheel.
#include "platform/window_mouse.h"

#include <gtest/gtest.h>

namespace {

SDL_Event Button(bool down, int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y, uint32_t state = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = state;
  return e;
}

TEST(WindowMouse, PixelsBecomeCells) {
  struct Case {
    WindowGeometry g;
    int px, py;
    int x, y;
  };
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
    WindowMouseEvent m;
    ASSERT_TRUE(TranslateMouse(Button(true, c.px, c.py), c.g, 0, 0, 0, 0, &m));
    EXPECT_EQ(m.kind, WindowMouseEvent::Kind::Press);
    EXPECT_EQ(m.button, 1);
    EXPECT_EQ(m.x, c.x) << c.px << "," << c.py;
    EXPECT_EQ(m.y, c.y) << c.px << "," << c.py;
  }
}

TEST(WindowMouse, MotionCountsOnlyWhenTheCellOrButtonsChange) {
  const WindowGeometry g{0, 0, 8, 16, 25};
  WindowMouseEvent m;
  EXPECT_FALSE(TranslateMouse(Motion(3, 3), g, 0, 1, 1, 0, &m));
  ASSERT_TRUE(TranslateMouse(Motion(3, 3, SDL_BUTTON_LMASK), g, 0, 1, 1, 0, &m));
  EXPECT_EQ(m.kind, WindowMouseEvent::Kind::Move);
  EXPECT_EQ(m.button, 1);
  ASSERT_TRUE(TranslateMouse(Motion(9, 3), g, 0x02, 1, 1, 0, &m));
  EXPECT_EQ(m.x, 2);
}

TEST(WindowMouse, WheelAndButtons) {
  const WindowGeometry g{0, 0, 8, 16, 25};
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  WindowMouseEvent m;
  ASSERT_TRUE(TranslateMouse(wheel, g, 0, 4, 5, 0, &m));
  EXPECT_EQ(m.kind, WindowMouseEvent::Kind::Wheel);
  EXPECT_EQ(m.wheel, -2);
  EXPECT_EQ(m.x, 4);
  EXPECT_EQ(m.y, 5);
  ASSERT_TRUE(TranslateMouse(Button(false, 0, 0, SDL_BUTTON_RIGHT), g, 0, 0, 0, 0, &m));
  EXPECT_EQ(m.kind, WindowMouseEvent::Kind::Release);
  EXPECT_EQ(m.button, 3);
  EXPECT_FALSE(TranslateMouse(Button(true, 0, 0, SDL_BUTTON_X1), g, 0, 0, 0, 0, &m));
}

}  // namespace
