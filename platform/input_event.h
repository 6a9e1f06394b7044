// One piece of input as the program's loops take it: a key, a mouse action
// on a cell, a change of the display's size, or the end of the input (the
// terminal hung up). Keys come from the BIOS key buffer as the keyboard
// delivers them; a backend that knows a mouse or a window hands its own
// kinds through the same record, so the loops that wait for input do not
// change when one arrives.
#pragma once
#include <cstdint>

enum class InputKind : uint8_t { Key, Mouse, Resize, HangUp };

enum class MouseAction : uint8_t { Press, Drag, Release, WheelUp, WheelDown };

struct MouseInput {
  int x = 0, y = 0;       // the cell, 1-based as the screen counts
  uint8_t button = 0;     // 1 left, 2 middle, 3 right
  MouseAction action = MouseAction::Press;
  uint8_t modifiers = 0;  // the Shift/Ctrl/Alt bits held with it
};

struct InputEvent {
  InputKind kind = InputKind::Key;
  int key = 0;  // Key: an ordinary key 1..255, or 256 + scan code for an extended one
  MouseInput mouse;
};
