// The editor's main loop: draws the status line, waits for a key while it
// keeps the clock, the lock indicators, the highlight under the cursor, the
// screen blanker and the menu shortcut up to date, and dispatches the key.
#pragma once
#include <cstdint>

struct EditLoopState {
  bool quit = false;
};

extern EditLoopState gEditLoop;

void ResetEditLoop();
void EditingLoop();
// The modifier mask whose lone press opens the menu bar: 8 (Alt) for "ALT",
// 3 (both Shift keys) for "LRSHIFT", else 0 (no shortcut).
uint8_t MenuShortcutMask();
