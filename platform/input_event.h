// One piece of input as the program's loops take it: a key, a mouse action
// on a cell, a change of the display's size, or the end of the input (the
// terminal hung up). Keys come from the BIOS key buffer as the keyboard
// delivers them; mouse actions and size changes come through the same
// stream, in the order they happened, from whichever backend has them (the
// terminal's SGR mouse reports and SIGWINCH, a window's own events, a test
// script). A loop that reads keys only never sees them.
#pragma once
#include <cstdint>

enum class InputKind : uint8_t { Key, Mouse, Resize, HangUp };

// Press: a button went down on the cell. Drag: the pointer moved to another
// cell with a button held (no report while no button is held). Release: the
// button came up (on this cell). WheelUp / WheelDown: one notch of the wheel
// (button 0), over the cell.
enum class MouseAction : uint8_t { Press, Drag, Release, WheelUp, WheelDown };

enum MouseButton : uint8_t { kMouseNoButton = 0, kMouseLeft = 1, kMouseMiddle = 2, kMouseRight = 3 };

struct MouseInput {
  // The cell, 1-based as the screen counts: column 1..80 (or more, when the
  // display is wider), row 1..the display's rows. A drag outside the
  // display is clamped to its edge by the backend.
  int x = 0, y = 0;
  uint8_t button = kMouseNoButton;  // kMouseLeft, kMouseMiddle, kMouseRight; 0 for the wheel
  MouseAction action = MouseAction::Press;
  uint8_t modifiers = 0;  // kLeftShift, kCtrl, kAlt of platform/bios.h held with it
  bool operator==(const MouseInput&) const = default;
};

struct InputEvent {
  InputKind kind = InputKind::Key;
  int key = 0;  // Key: an ordinary key 1..255, or 256 + scan code for an extended one
  MouseInput mouse;  // Mouse
  // Resize: the display's size now, in cells. A Resize only tells that it
  // changed; the size itself is read from the backend when it is needed.
  int cols = 0, rows = 0;
};
