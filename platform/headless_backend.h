// A machine without a terminal: keys come from a script, time is virtual and
// jumps ahead whenever the program waits, and the screen is read straight from
// screen memory. A test may run the program on another thread, feed it keys,
// and wait until it asks for the next key (see HeadlessSession).
#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/machine.h"

class HeadlessBackend : public Backend {
 public:
  // --- The key script; safe to call from another thread. ---
  void Type(std::string_view bytes, uint8_t modifiers = 0);  // ordinary keys
  void Key(const KeyEvent& key);
  // A key with the bytes a terminal sent for it, or (with no key) bytes
  // that made none: what the key viewer shows.
  void KeyFromBytes(const KeyEvent& key, std::string_view raw);
  void IgnoredBytes(std::string_view raw);
  void Hold(uint8_t modifiers);  // the Shift/Ctrl/Alt keys held from now on
  void SetLocks(uint8_t locks);  // Scroll/Num/Caps Lock states from now on
  void SetFlags2(uint8_t flags2);
  void Pause(int ms);  // the user does nothing for ms of virtual time
  // Once a closed script runs out, a program waiting for input halts.
  void CloseScript();
  // Blocks until the program waits for input with the script used up, or
  // has ended. Returns false if it ended.
  bool WaitUntilWaiting();
  void MarkEnded();
  bool Ended();

  // --- Machine settings for tests (set before the program runs). ---
  int maxRows = 50;
  int64_t timeOfDayBaseMs = 12 * 3600 * 1000;  // the clock reads 12:00:00 at start
  // Every tone switched on, in order (0 for off).
  std::vector<int> tones;
  int bells = 0;
  int64_t clockMs = 0;
  // The child programs: whether one can be given a terminal, how often the
  // display was handed over and taken back, and the banner shown last.
  bool canRunShell = true;
  int suspends = 0, resumes = 0;
  TextLines lastBanner;

  // --- Backend ---
  void Present() override {}
  void PollInput(int timeoutMs) override;
  int64_t NowMs() override { return clockMs; }
  int64_t TimeOfDayMs() override { return (timeOfDayBaseMs + clockMs) % (24LL * 3600 * 1000); }
  void Sleep(int ms) override { clockMs += ms; }
  void Tone(int hz) override { tones.push_back(hz); }
  void Bell() override { ++bells; }
  int MaxTextRows() override { return maxRows; }
  bool CanRunShell() override { return canRunShell; }
  void Suspend(const TextLines& banner) override {
    ++suspends;
    lastBanner = banner;
  }
  void Resume() override { ++resumes; }
  [[noreturn]] void Halt(int code) override;

 private:
  enum class Kind { Key, Ignored, Hold, Locks, Flags2, Pause };
  struct Event {
    Kind kind;
    KeyEvent key;
    uint8_t value = 0;
    int ms = 0;
    std::string raw{};  // the terminal's bytes (Key, Ignored)
  };
  void Append(const Event& e);
  bool TakeEvent(bool mayWait);  // applies one event; false when none could be taken

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Event> script_;
  bool closed_ = false;
  bool waiting_ = false;
  bool ended_ = false;
  int64_t notBeforeMs_ = 0;  // a Pause holds back the next event until then
};
