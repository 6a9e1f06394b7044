#include "platform/window_mouse.h"

#include <algorithm>
#include <cstdlib>

#include "platform/cell.h"

namespace {

void CellAt(const WindowGeometry& g, int px, int py, int* x, int* y) {
  const int cw = std::max(1, g.cellWidth), ch = std::max(1, g.cellHeight);
  // Floor division, so that a pointer left of or above the screen is cell 0, clamped to 1.
  const int cx = px - g.originX, cy = py - g.originY;
  *x = std::clamp((cx < 0 ? cx - cw + 1 : cx) / cw + 1, 1, kScreenCols);
  *y = std::clamp((cy < 0 ? cy - ch + 1 : cy) / ch + 1, 1, std::max(1, g.rows));
}

uint8_t ButtonNumber(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return kMouseLeft;
    case SDL_BUTTON_MIDDLE: return kMouseMiddle;
    case SDL_BUTTON_RIGHT: return kMouseRight;
    default: return kMouseNoButton;
  }
}

// The button a drag reports: the first of those held.
uint8_t FirstHeld(int held) {
  for (uint8_t b : {kMouseLeft, kMouseMiddle, kMouseRight})
    if (held & (1 << b)) return b;
  return kMouseNoButton;
}

}  // namespace

std::vector<MouseInput> WindowMouse::Translate(const SDL_Event& e, const WindowGeometry& g, uint8_t modifiers) {
  std::vector<MouseInput> out;
  MouseInput m;
  m.modifiers = modifiers;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      m.button = ButtonNumber(e.button.button);
      if (m.button == kMouseNoButton) break;
      CellAt(g, e.button.x, e.button.y, &x_, &y_);
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // A release of a button whose press went elsewhere (another window) is not ours.
      if (!down && !(held_ & (1 << m.button))) break;
      held_ = down ? held_ | 1 << m.button : held_ & ~(1 << m.button);
      m.action = down ? MouseAction::Press : MouseAction::Release;
      m.x = x_;
      m.y = y_;
      out.push_back(m);
      break;
    }
    case SDL_MOUSEMOTION: {
      int x = 0, y = 0;
      CellAt(g, e.motion.x, e.motion.y, &x, &y);
      const bool moved = x != x_ || y != y_;
      x_ = x;
      y_ = y;
      if (!moved || held_ == 0) break;
      m.action = MouseAction::Drag;
      m.button = FirstHeld(held_);
      m.x = x;
      m.y = y;
      out.push_back(m);
      break;
    }
    case SDL_MOUSEWHEEL: {
      const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      m.action = notches > 0 ? MouseAction::WheelUp : MouseAction::WheelDown;
      m.x = x_;
      m.y = y_;
      // A fast spin is many notches at once: each is one action, a few at most.
      constexpr int kMostNotches = 10;
      for (int i = 0; i < std::min(std::abs(notches), kMostNotches); ++i) out.push_back(m);
      break;
    }
    default: break;
  }
  return out;
}
