#include "core/editing_loop.h"

#include "core/common/editor_state.h"
#include "core/common/keyboard.h"
#include "core/common/screen_access.h"
#include "core/common/text_utils.h"
#include "core/editor_keys.h"
#include "core/page_store.h"
#include "core/pending_command.h"
#include "core/screen_blanker.h"
#include "core/status_line.h"
#include "core/typing.h"
#include "platform/bios.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

EditLoopState gEditLoop;

namespace {

constexpr int kPollMs = 20;
constexpr uint8_t kWatchedLocks = kNumLock | kScrollLock | kCapsLock;

uint8_t LockStates() { return KeyboardFlags() & kWatchedLocks; }

struct WaitState {
  uint8_t mask = 0;
  uint8_t locks = 0;
  bool armed = false;
  bool blocked = false;
  int64_t lastSecond = -1;
  int flickerPhase = 0;
};

bool BlankTimeReached() {
  if (gEditor.SCREENBLANKTIME == 0) return false;
  return BiosTicks() > gEditLoop.LastKeyTime + gEditor.SCREENBLANKTIME * 60 * 18.2;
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
  w.locks = LockStates();
}

void ShowClock(WaitState& w) {
  const int64_t second = TimeOfDayMs() / 1000;
  if (second == w.lastSecond) return;
  w.lastSecond = second;
  const std::string t = TimeText();
  const uint8_t a = static_cast<uint8_t>(gEditor.STATFG + 16 * gEditor.STATBG);
  for (size_t i = 0; i < t.size(); ++i) PutCell(72 + static_cast<int>(i), View().StatusRow, MakeCell(static_cast<uint8_t>(t[i]), a));
}

// The Caps Lock trick and the menu shortcut look at the keyboard flags; they
// run after every poll of the keyboard so that they see each change of the
// flags. True when the shortcut fired.
bool WatchModifiers(WaitState& w) {
  if (ShiftState2(kCapsKeyHeld) && ShiftState(kLeftShift)) CapsLockCaseToggle(w);
  if (w.mask == 0) return false;
  if (ShiftState(w.mask)) {
    if (!w.blocked) w.armed = true;
    return false;
  }
  w.blocked = false;
  return w.armed;
}

// Waits for the first byte of a key; 0 also when the menu shortcut fired
// (the pending command then holds the F10 scan code).
uint8_t WaitForKey(uint8_t mask, uint8_t& rememberedLocks) {
  WaitState w;
  w.mask = mask;
  w.locks = rememberedLocks;
  w.blocked = ShiftState(kAlt);
  const int x = CursorX(), y = CursorY();
  const uint8_t cellAttr = GetAttr(x, y);
  uint8_t key = 0;
  bool shortcut = false;
  for (;;) {
    if (KeyWaiting()) {
      key = ReadKeyCode();
      break;
    }
    // The solid space is invisible: flicker its background, one step a pass.
    if (GetChar(x, y) == 255) {
      w.flickerPhase = (w.flickerPhase + 1) % 8;
      PutAttr(x, y, w.flickerPhase == 0 ? cellAttr : static_cast<uint8_t>((cellAttr & 0x8F) | (w.flickerPhase << 4)));
    }
    if (BlankTimeReached()) ScreenBlanker();
    if ((shortcut = WatchModifiers(w))) break;
    if (LockStates() != w.locks) {
      StatusLine();
      w.locks = LockStates();
    }
    if (gEditor.WATCHVISIBLE) ShowClock(w);
    IdleWait(kPollMs);
    if ((shortcut = WatchModifiers(w))) break;
  }
  if (shortcut) {
    // The menu bar opens as if F10 had been pressed.
    ResetPendingCommand();
    PushCommandKey(scan::F10);
    key = 0;
  }
  PutAttr(x, y, cellAttr);
  rememberedLocks = w.locks;
  return key;
}

}  // namespace

void ResetEditLoop() { gEditLoop = EditLoopState{}; }

uint8_t MenuShortcutMask() {
  const std::string m = UpCaseText(TrimText(gEditor.MENUSHORTCUT));
  if (m == "ALT") return kAlt;
  if (m == "LRSHIFT") return kLeftShift | kRightShift;
  return 0;
}

void EditingLoop() {
  SetCursorPos(1, View().FirstRow);
  uint8_t locks = LockStates();
  const uint8_t mask = MenuShortcutMask();
  gEditLoop.quit = false;
  while (!gEditLoop.quit) {
    StatusLine();
    SetInsertModeCursor();
    gEditLoop.LastKeyTime = BiosTicks();
    const int x = CursorX(), y = CursorY();
    const bool invert = gEditor.INVERTUNDERCURSOR;
    const uint8_t under = GetAttr(x, y);
    if (invert) InvertUnderCursor(under);
    uint8_t key = HasPendingCommand() ? NextCommandKey() : WaitForKey(mask, locks);
    if (invert) PutAttr(x, y, under);
    DispatchKey(key);
  }
}
