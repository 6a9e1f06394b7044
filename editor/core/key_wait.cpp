#include "editor/core/key_wait.h"

#include <string>

#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/text_utils.h"
#include "editor/core/page_store.h"
#include "editor/core/rescue_files.h"
#include "editor/core/screen_blanker.h"
#include "editor/core/status_line.h"
#include "platform/bios.h"
#include "platform/machine.h"

KeyWaitState gKeyWait;

namespace {

constexpr int kPollMs = 20;
constexpr uint8_t kWatchedLocks = kNumLock | kScrollLock | kCapsLock;

struct WaitState {
  const KeyWaitOptions& options;
  bool armed = false;
  bool blocked = false;
  int64_t lastSecond = -1;
  int flickerPhase = 0;
};

bool HasDuties(const KeyWaitOptions& o) {
  return o.clock || o.screenBlanker || o.lockIndicators || o.solidSpaceFlicker || o.capsLockCaseToggle ||
         o.shortcutMask != 0 || o.periodicRescue;
}

bool BlankTimeReached() {
  if (gEditor.SCREENBLANKTIME == 0) return false;
  return BiosTicks() > gKeyWait.LastKeyTime + gEditor.SCREENBLANKTIME * 60 * 18.2;
}

// Shift with the Caps Lock key toggles the case of the character under the
// cursor instead of Caps Lock.
void CapsLockCaseToggle(WaitState& w) {
  SetLockFlags(KeyboardFlags() ^ kCapsLock);
  const int x = CursorX(), y = CursorY();
  PutChar(x, y, ToggleCase(GetChar(x, y)));
  StatusLine();
  while (ShiftState2(kCapsKeyHeld)) IdleWait(kPollMs);
  w.blocked = true;
  w.armed = false;
  gKeyWait.locks = LockStates();
}

void ShowClock(WaitState& w) {
  const int64_t second = TimeOfDayMs() / 1000;
  if (second == w.lastSecond) return;
  w.lastSecond = second;
  const std::string t = TimeText();
  const uint8_t a = static_cast<uint8_t>(gEditor.STATFG + 16 * gEditor.STATBG);
  for (size_t i = 0; i < t.size(); ++i) PutCell(72 + static_cast<int>(i), View().StatusRow, MakeCell(static_cast<uint8_t>(t[i]), a));
}

// The Caps Lock trick and the shortcut look at the keyboard flags; they run
// after every poll of the keyboard so that they see each change of the
// flags. True when the shortcut fired.
bool WatchModifiers(WaitState& w) {
  if (w.options.capsLockCaseToggle && ShiftState2(kCapsKeyHeld) && ShiftState(kLeftShift)) CapsLockCaseToggle(w);
  const uint8_t mask = w.options.shortcutMask;
  if (mask == 0) return false;
  if (ShiftState(mask)) {
    if (!w.blocked) w.armed = true;
    return false;
  }
  w.blocked = false;
  return w.armed;
}

}  // namespace

void ResetKeyWait() { gKeyWait = KeyWaitState{}; }

uint8_t LockStates() { return KeyboardFlags() & kWatchedLocks; }

int WaitForKey(const KeyWaitOptions& options) {
  if (!HasDuties(options)) return ReadKey();
  WaitState w{options};
  // Alt already held when the wait begins does not arm the shortcut until
  // it has been released once.
  w.blocked = ShiftState(kAlt);
  const int x = CursorX(), y = CursorY();
  const uint8_t cellAttr = GetAttr(x, y);
  int key = 0;
  for (;;) {
    if (KeyWaiting()) {
      key = ReadKey();
      break;
    }
    // The solid space is invisible: flicker its background, one step a pass.
    if (options.solidSpaceFlicker && GetChar(x, y) == 255) {
      w.flickerPhase = (w.flickerPhase + 1) % 8;
      PutAttr(x, y, w.flickerPhase == 0 ? cellAttr : static_cast<uint8_t>((cellAttr & 0x8F) | (w.flickerPhase << 4)));
    }
    if (options.screenBlanker && BlankTimeReached()) ScreenBlanker();
    if (WatchModifiers(w)) {
      key = options.shortcutKey;
      break;
    }
    if (options.lockIndicators && LockStates() != gKeyWait.locks) {
      StatusLine();
      gKeyWait.locks = LockStates();
    }
    if (options.clock && gEditor.WATCHVISIBLE) ShowClock(w);
    if (options.periodicRescue) RescueTick();
    IdleWait(kPollMs);
    if (WatchModifiers(w)) {
      key = options.shortcutKey;
      break;
    }
  }
  if (options.solidSpaceFlicker) PutAttr(x, y, cellAttr);
  return key;
}
