// The window backend driven headless: a window of SDL's offscreen (or dummy)
// video driver that shows the screen, keys typed as the SDL events a
// keyboard makes for them and taken through the window's own event path,
// and the headless machine's script, virtual clock and waiting around them.
// The keys-in/screen-out fixtures run on it as on the headless machine.
#pragma once
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/window_backend.h"

// The SDL events of a PC keyboard for the key: the modifier keys it needs
// (and those held with it) pressed, the key pressed, the text it types, the
// key and the modifiers let go. Written from the PC's key codes, not from
// the window's translation, so that they test it.
std::vector<SDL_Event> SdlEventsForKey(const KeyEvent& key);

class WindowMachine : public HeadlessBackend {
 public:
  ~WindowMachine() override;
  // Opens the window with the offscreen video driver, else the dummy one;
  // false with the reason when neither is there.
  bool Open(std::string* error);
  WindowBackend& window() { return window_; }

  // From the test's thread: the key as keyboard events, in SDL's queue; the
  // program takes them at its next polls.
  void TypeKey(const KeyEvent& key);
  // Lets the program take what was typed (call after TypeKey, before waiting).
  void Wake() { Pause(0); }

  // The screen at a fixed moment of the blink clock: characters and cursor shown.
  void Present() override { window_.PresentAt(0); }
  void PollInput(int timeoutMs) override;

 private:
  WindowBackend window_;
};

// What the window shows, as the VGA colour numbers of the screen's pixels
// at scale 1 (640 x 400, row by row), -1 for a pixel of no VGA colour.
std::vector<int> WindowColourNumbers(const WindowBackend& window);
// The first cell where the window differs from the PNG rendering of the
// screen memory (txq --render's pixels), leaving out the cell under the
// cursor; empty when none does.
std::string WindowDiffersFromRendering(const WindowBackend& window, int cursorX, int cursorY);
