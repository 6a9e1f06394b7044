#include "platform/headless_backend.h"

#include <algorithm>

#include "platform/bios.h"

void HeadlessBackend::Append(const Event& e) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_.push_back(e);
  changed_.notify_all();
}

// All the keys of one call arrive together, as typed ahead: the program never
// sees the first of them before the rest are in the buffer.
void HeadlessBackend::Type(std::string_view bytes, uint8_t modifiers) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (char c : bytes) script_.push_back(Event{Kind::Key, PlainKey(static_cast<uint8_t>(c), modifiers)});
  changed_.notify_all();
}

void HeadlessBackend::Key(const KeyEvent& key) { Append(Event{Kind::Key, key}); }
void HeadlessBackend::KeyFromBytes(const KeyEvent& key, std::string_view raw) {
  Append(Event{Kind::Key, key, 0, 0, std::string(raw)});
}
void HeadlessBackend::IgnoredBytes(std::string_view raw) { Append(Event{Kind::Ignored, {}, 0, 0, std::string(raw)}); }
void HeadlessBackend::Hold(uint8_t modifiers) { Append(Event{Kind::Hold, {}, modifiers}); }
void HeadlessBackend::SetLocks(uint8_t locks) { Append(Event{Kind::Locks, {}, locks}); }
void HeadlessBackend::SetFlags2(uint8_t flags2) { Append(Event{Kind::Flags2, {}, flags2}); }
void HeadlessBackend::Pause(int ms) { Append(Event{Kind::Pause, {}, 0, ms}); }

void HeadlessBackend::CloseScript() {
  std::lock_guard<std::mutex> lock(mutex_);
  closed_ = true;
  changed_.notify_all();
}

bool HeadlessBackend::WaitUntilWaiting() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return ended_ || (waiting_ && script_.empty()); });
  return !ended_;
}

void HeadlessBackend::MarkEnded() {
  std::lock_guard<std::mutex> lock(mutex_);
  ended_ = true;
  changed_.notify_all();
}

bool HeadlessBackend::Ended() {
  std::lock_guard<std::mutex> lock(mutex_);
  return ended_;
}

// Takes at most one event, so that the program sees every change of the
// keyboard flags between two polls. A Pause lets virtual time pass before the
// events behind it; it passes only while the program waits.
bool HeadlessBackend::TakeEvent(bool mayWait) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (clockMs < notBeforeMs_) return false;
    if (!script_.empty()) break;
    if (!mayWait) return false;
    if (closed_) {
      lock.unlock();
      Halt(-1);
    }
    waiting_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return closed_ || !script_.empty(); });
    waiting_ = false;
  }
  Event e = script_.front();
  script_.pop_front();
  lock.unlock();
  switch (e.kind) {
    case Kind::Key: DeliverKey(e.key, e.raw); break;
    case Kind::Ignored: NoteIgnoredInput(e.raw); break;
    case Kind::Hold: SetHeldModifiers(e.value); break;
    case Kind::Locks: SetLockKeys(e.value); break;
    case Kind::Flags2: SetKeyboardFlags2(e.value); break;
    case Kind::Pause: notBeforeMs_ = clockMs + e.ms; break;
  }
  return true;
}

void HeadlessBackend::PollInput(int timeoutMs) {
  if (timeoutMs == 0) {
    TakeEvent(false);
    return;
  }
  if (clockMs < notBeforeMs_) {
    clockMs = timeoutMs < 0 ? notBeforeMs_ : std::min(notBeforeMs_, clockMs + timeoutMs);
    return;
  }
  TakeEvent(true);
}

void HeadlessBackend::Halt(int code) { throw MachineHalt{code}; }
