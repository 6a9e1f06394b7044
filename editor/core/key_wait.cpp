#include "editor/core/key_wait.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/text_utils.h"
#include "editor/core/command_table.h"
#include "editor/core/key_table.h"
#include "editor/core/page_store.h"
#include "editor/core/rescue_files.h"
#include "editor/core/screen_blanker.h"
#include "editor/core/status_line.h"
#include "platform/bios.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

KeyWaitState gKeyWait;

namespace {

// A key held down while the program watches it being released.
constexpr int kReleasePollMs = 20;
// One step of the solid space's flicker.
constexpr int kFlickerStepMs = 20;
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

double BlankTicks() { return gKeyWait.LastKeyTime + gEditor.SCREENBLANKTIME * 60 * 18.2; }

bool BlankTimeReached() {
  if (gEditor.SCREENBLANKTIME == 0) return false;
  return BiosTicks() > BlankTicks();
}

// Milliseconds until the BIOS tick count passes the blanker's limit.
int64_t BlankDueMs() {
  const int64_t ticks = static_cast<int64_t>(std::floor(BlankTicks())) + 1;
  return (ticks * 10000 + 181) / 182 - NowMs();
}

bool ClockShown(const KeyWaitOptions& o) { return o.clock && gEditor.WATCHVISIBLE; }

// How long the wait may sleep: until the next duty is due, or until input
// comes when none is.
int NextWakeMs(const KeyWaitOptions& o, bool flickering) {
  int64_t wake = -1;
  auto sooner = [&wake](int64_t ms) {
    ms = std::max<int64_t>(ms, 1);
    if (wake < 0 || ms < wake) wake = ms;
  };
  if (flickering) sooner(kFlickerStepMs);
  if (ClockShown(o)) sooner(1000 - TimeOfDayMs() % 1000);
  if (o.screenBlanker && gEditor.SCREENBLANKTIME != 0) sooner(BlankDueMs());
  if (o.periodicRescue) {
    const int64_t rescue = RescueDueMs();
    if (rescue >= 0) sooner(rescue);
  }
  return wake < 0 ? kWaitForInput : static_cast<int>(std::min<int64_t>(wake, INT_MAX));
}

// Shift with the Caps Lock key toggles the case of the character under the
// cursor instead of Caps Lock.
void CapsLockCaseToggle(WaitState& w) {
  SetLockFlags(KeyboardFlags() ^ kCapsLock);
  const int x = CursorX(), y = CursorY();
  PutChar(x, y, ToggleCase(GetChar(x, y)));
  StatusLine();
  while (ShiftState2(kCapsKeyHeld)) IdleWait(kReleasePollMs);
  w.blocked = true;
  w.armed = false;
  gKeyWait.locks = LockStates();
}

void ShowClock(WaitState& w) {
  const int64_t second = TimeOfDayMs() / 1000;
  if (second == w.lastSecond) return;
  w.lastSecond = second;
  PutTextAt(72, View().StatusRow, TimeText(), AttrOf(gEditor.STATFG, gEditor.STATBG));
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

// The next key; other kinds of input are not for the key loops yet.
int NextKey() {
  for (;;) {
    const InputEvent e = ReadInputEvent();
    if (e.kind == InputKind::Key) return e.key;
  }
}

int WaitWithDuties(const KeyWaitOptions& options) {
  WaitState w{options};
  // Alt already held when the wait begins does not arm the shortcut until
  // it has been released once.
  w.blocked = ShiftState(kAlt);
  const int x = CursorX(), y = CursorY();
  const uint8_t cellAttr = GetAttr(x, y);
  int key = 0;
  for (;;) {
    if (KeyWaiting()) {
      key = NextKey();
      break;
    }
    // The solid space is invisible: flicker its background, one step a pass.
    const bool flickering = options.solidSpaceFlicker && GetChar(x, y) == 255;
    if (flickering) {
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
    if (ClockShown(options)) ShowClock(w);
    if (options.periodicRescue) RescueTick();
    IdleWait(NextWakeMs(options, flickering));
    if (WatchModifiers(w)) {
      key = options.shortcutKey;
      break;
    }
  }
  if (options.solidSpaceFlicker) PutAttr(x, y, cellAttr);
  return key;
}

// The cell the mark replaced comes back; a character changed meanwhile
// (the Caps Lock case trick) stays.
void Unmark(int x, int y, Cell under, Cell shown) {
  const Cell now = GetCell(x, y);
  const uint8_t ch = CellChar(now) == CellChar(shown) ? CellChar(under) : CellChar(now);
  PutCell(x, y, MakeCell(ch, CellAttr(under)));
}

bool IsHelpKey(int key) { return key == 256 + scan::F1 || key == 256 + scan::AltH; }

// Ctrl-F1..Ctrl-F10: the macro's number, else 0.
int MacroNumber(int key) {
  const int n = key - 256 - scan::CtrlF1 + 1;
  return n >= 1 && n <= 10 ? n : 0;
}

// Waits until Ctrl is released, so the replayed keys are not read as Ctrl
// combinations, and plays the macro.
void PlayMacro(int n) {
  while (ShiftState(kCtrl)) IdleWait(kReleasePollMs);
  RunCommand(PlayMacroCommand(n));
}

}  // namespace

void ResetKeyWait() { gKeyWait = KeyWaitState{}; }

uint8_t LockStates() { return KeyboardFlags() & kWatchedLocks; }

int WaitForKey(const KeyWaitOptions& options) {
  const int x = CursorX(), y = CursorY();
  const Cell under = GetCell(x, y);
  const Cell shown = options.cursorMark != nullptr ? options.cursorMark(under) : under;
  if (options.cursorMark != nullptr) PutCell(x, y, shown);
  const int key = HasDuties(options) ? WaitWithDuties(options) : NextKey();
  if (options.cursorMark != nullptr) Unmark(x, y, under, shown);
  return key;
}

int WaitForModeKey(const KeyTable& mode, const KeyWaitOptions& options) {
  for (;;) {
    const int key = WaitForKey(options);
    if (IsHelpKey(key) && !mode.helpTopic.empty()) {
      RunCommand(CommandId::Help, ArgText(mode.helpTopic));
    } else if (const int n = MacroNumber(key); n != 0) {
      PlayMacro(n);
    } else {
      return mode.upperCase && key < 256 ? UpCaseChar(static_cast<uint8_t>(key)) : key;
    }
    // The time away counts as use: the blanker starts counting again.
    gKeyWait.LastKeyTime = BiosTicks();
  }
}
