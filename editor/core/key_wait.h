// The wait for a key that every loop of the editor shares: while no key
// comes it keeps the duties its options ask for (the clock, the screen
// blanker, the lock indicators, the flicker of a solid space under the
// cursor, the Caps Lock case trick, the lone-modifier menu shortcut and the
// periodic rescue files), sleeping until input comes or the next of them is
// due. A mode's loop waits with WaitForModeKey, which also serves what every
// mode offers: help and the macro keys.
#pragma once
#include <cstdint>

#include "platform/cell.h"

struct KeyTable;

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
  // What the cell under the cursor shows while the wait lasts (the
  // highlight of the editing loop, draw mode's pen); nullptr: the cell
  // itself. The cell is put back before the key is returned.
  Cell (*cursorMark)(Cell under) = nullptr;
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
// The wait of a mode's loop: WaitForKey, with the keys every mode offers
// served here and the wait going on after them: F1 and Alt-H show the
// mode's help topic (when it has one), Ctrl-F1..Ctrl-F10 play a macro. The
// other keys come back for the mode's key table, letters upper-cased when
// the table says so.
int WaitForModeKey(const KeyTable& mode, const KeyWaitOptions& options = {});
