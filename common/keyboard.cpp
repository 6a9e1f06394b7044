/*
 * Reads key bytes from the playback string before the BIOS keyboard, so macros replay exactly as
 * if typed; ReadKey and ReadInputEvent are built on ReadKeyCode. InitKeyboard also sets the normal
 * cursor lines from the video mode, which ShowCursor and RestoreCursor use later.
 */
#include "common/keyboard.h"

#include <cstdio>

#include "common/screen_access.h"
#include "platform/bios.h"
#include "platform/console.h"
#include "platform/machine.h"

KeyboardState gKeyboard;

void InitKeyboard() {
  gKeyboard = KeyboardState{};
  bool mono = gBios.videoMode == 7 || gBios.videoMode == 15;
  gScreenAccess.NormalCursorStart = mono ? 10 : 6;
  gScreenAccess.NormalCursorEnd = mono ? 11 : 7;
}

bool ShiftState(uint8_t mask) { return (KeyboardFlags() & mask) == mask; }
bool ShiftState2(uint8_t mask) { return (KeyboardFlags2() & mask) == mask; }

uint8_t ReadKeyCode() {
  // pendingIndex is 1-based: for "ab", 'a' is read at index 1, 'b' at 2, and then index 3 exceeds
  // the size 2, so it drops to 0.
  gKeyboard.lastFromPending = gKeyboard.pendingIndex != 0;
  if (gKeyboard.pendingIndex != 0) {
    uint8_t b = static_cast<uint8_t>(gKeyboard.PendingKeys[gKeyboard.pendingIndex - 1]);
    if (++gKeyboard.pendingIndex > static_cast<int>(gKeyboard.PendingKeys.size())) gKeyboard.pendingIndex = 0;
    return b;
  }
  return BiosReadKeyByte();
}

bool KeyWaiting() { return gKeyboard.pendingIndex != 0 || BiosKeyAvailable(); }

void PlayKeys(std::string_view text) {
  // Playback is refused while kSysReqHeld is set; longer text is cut to 100 bytes, and an empty
  // text leaves nothing pending.
  if (ShiftState2(kSysReqHeld)) return;
  gKeyboard.PendingKeys = std::string(text.substr(0, 100));
  gKeyboard.pendingIndex = gKeyboard.PendingKeys.empty() ? 0 : 1;
}

int ReadKey() {
  uint8_t b = ReadKeyCode();
  if (b != 0) return b;
  // A zero byte announces an extended key whose scan code follows: bytes 0 then 72 give 328.
  return 256 + ReadKeyCode();
}

bool InputWaiting() { return gKeyboard.pendingIndex != 0 || InputAvailable(); }

InputEvent ReadInputEvent() {
  for (;;) {
    InputEvent e;
    // Other input is taken only while no macro plays, so played keys are not interleaved with it.
    if (gKeyboard.pendingIndex == 0 && TakeOtherInput(&e)) return e;
    if (gKeyboard.pendingIndex != 0 || !gMachine.keyBytes.empty()) {
      e.kind = InputKind::Key;
      e.key = ReadKey();
      return e;
    }
    // Waits only when nothing is ready, then looks again.
    if (!InputAvailable()) IdleWait(kWaitForInput);
  }
}

bool ShiftHeld() { return ShiftState(kLeftShift) || ShiftState(kRightShift); }

void PromptAndWait(std::string_view text) {
  WriteStr(text);
  ReadKey();
}

std::string TimeText() {
  // Seconds are taken modulo a day: 45296123 ms gives 45296 s, shown as 12:34:56.
  int64_t s = TimeOfDayMs() / 1000;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(s / 3600 % 24), static_cast<int>(s / 60 % 60),
                static_cast<int>(s % 60));
  return buf;
}
