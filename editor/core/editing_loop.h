// The editor's main loop: draws the status line, waits for a key while it
// keeps the clock, the lock indicators, the highlight under the cursor, the
// screen blanker and the menu shortcut up to date, and dispatches the key.
#pragma once
#include <cstdint>
#include <string>

struct EditLoopState {
  bool quit = false;
  // Shown once on the status row when the loop next draws it: what went
  // wrong with a file read at start-up.
  std::string notice;
};

extern EditLoopState gEditLoop;

void ResetEditLoop();
void EditingLoop();
// The modifier mask whose lone press opens the menu bar: 8 (Alt) for "ALT",
// 3 (both Shift keys) for "LRSHIFT", else 0 (no shortcut).
uint8_t MenuShortcutMask();
