// The wait for a key that every loop of the editor shares: while no key
// comes it keeps the duties its options ask for (the clock, the screen
// blanker, the lock indicators, the flicker of a solid space under the
// cursor, the Caps Lock case trick, the lone-modifier menu shortcut and the
// periodic rescue files).
#pragma once
#include <cstdint>

struct KeyWaitOptions {
  bool clock = false;              // the time on the status line, when WATCHVISIBLE is on
  bool screenBlanker = false;      // after SCREENBLANKTIME minutes without a key
  bool lockIndicators = false;     // the status line again when a lock key changes
  bool solidSpaceFlicker = false;  // the cell under the cursor
  bool capsLockCaseToggle = false;  // Shift with Caps Lock toggles the case under the cursor
  bool periodicRescue = false;     // rescue files written when RESCUEINTERVAL has passed
  // The modifiers whose lone press counts as shortcutKey; 0: no shortcut.
  uint8_t shortcutMask = 0;
  int shortcutKey = 0;
};

struct KeyWaitState {
  uint32_t LastKeyTime = 0;  // BIOS ticks when the last key was done with; the blanker counts from it
  uint8_t locks = 0;         // the lock states the status line shows
};

extern KeyWaitState gKeyWait;

void ResetKeyWait();
// The lock key states that the indicators watch.
uint8_t LockStates();
// Waits for one whole key and returns it as ReadKey does (an extended key
// as 256 + scan code), or options.shortcutKey when the shortcut fired.
// Without any duty it is ReadKey.
int WaitForKey(const KeyWaitOptions& options);
