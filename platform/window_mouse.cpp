#include "platform/window_mouse.h"

#include <algorithm>

#include "platform/cell.h"

namespace {

void CellAt(const WindowGeometry& g, int px, int py, int* x, int* y) {
  const int cw = std::max(1, g.cellWidth), ch = std::max(1, g.cellHeight);
  // Floor division, so that a pointer left of or above the screen is cell 0, clamped to 1.
  const int cx = px - g.originX, cy = py - g.originY;
  *x = std::clamp((cx < 0 ? cx - cw + 1 : cx) / cw + 1, 1, kScreenCols);
  *y = std::clamp((cy < 0 ? cy - ch + 1 : cy) / ch + 1, 1, std::max(1, g.rows));
}

int ButtonNumber(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_RIGHT: return 3;
    default: return 0;
  }
}

int HeldButtons(uint32_t sdlState) {
  return ((sdlState & SDL_BUTTON_LMASK) ? 1 : 0) | ((sdlState & SDL_BUTTON_MMASK) ? 2 : 0) |
         ((sdlState & SDL_BUTTON_RMASK) ? 4 : 0);
}

}  // namespace

bool TranslateMouse(const SDL_Event& e, const WindowGeometry& g, uint8_t modifiers, int lastX, int lastY,
                    int lastButtons, WindowMouseEvent* out) {
  WindowMouseEvent m;
  m.modifiers = modifiers;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      m.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowMouseEvent::Kind::Press : WindowMouseEvent::Kind::Release;
      m.button = ButtonNumber(e.button.button);
      if (m.button == 0) return false;
      CellAt(g, e.button.x, e.button.y, &m.x, &m.y);
      break;
    case SDL_MOUSEMOTION:
      m.kind = WindowMouseEvent::Kind::Move;
      m.button = HeldButtons(e.motion.state);
      CellAt(g, e.motion.x, e.motion.y, &m.x, &m.y);
      if (m.x == lastX && m.y == lastY && m.button == lastButtons) return false;
      break;
    case SDL_MOUSEWHEEL: {
      m.kind = WindowMouseEvent::Kind::Wheel;
      const int lines = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (lines == 0) return false;
      m.wheel = lines;
      m.x = lastX;
      m.y = lastY;
      break;
    }
    default: return false;
  }
  *out = m;
  return true;
}
