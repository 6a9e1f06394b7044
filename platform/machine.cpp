/*
 * Holds the one global Machine that keeps the key queue, the queue of other input and the counters
 * that order them, and passes screen, polling, time, sound and halting to the current Backend. A
 * backend may be absent, in which case a quiet headless backend is used. DeliverKey stores each
 * key as bytes with a parallel modifier entry, and BiosReadKeyByte hands them out one byte at a
 * time. Other input is stamped with the number of keys delivered before it, and becomes due only
 * once that many keys have been taken. Keyboard flag state lives in gBios.
 */
#include "platform/machine.h"

#include <cstdlib>

#include "platform/bios.h"
#include "platform/headless_backend.h"

Machine gMachine;

namespace {
// Created on first use and kept for the program's life; CloseScript is called on it every time it
// is fetched.
HeadlessBackend& QuietMachine() {
  static HeadlessBackend quiet;
  quiet.CloseScript();
  return quiet;
}
}  // namespace

void SetBackend(Backend* backend) { gMachine.backend = backend; }

Backend& CurrentBackend() { return gMachine.backend ? *gMachine.backend : QuietMachine(); }

// The backend pointer survives the reset, so output keeps going to the same backend.
void ResetMachine() {
  Backend* keep = gMachine.backend;
  gMachine = Machine{};
  gMachine.backend = keep;
}

// Each byte gets a modifier entry; a two-byte key's second byte gets 0xFF, which BiosReadKeyByte
// reads as "part of the key before" when it carries modifiers and counts taken keys.
void DeliverKey(const KeyEvent& key, std::string_view raw) {
  gMachine.lastKeyRaw.assign(raw);
  gMachine.keyBytes.push_back(key.bytes[0]);
  gMachine.keyModifiers.push_back(key.modifiers & kModifierBits);
  if (key.count == 2) {
    gMachine.keyBytes.push_back(key.bytes[1]);
    gMachine.keyModifiers.push_back(0xFF);
  }
  ++gMachine.keysDelivered;
}

void DeliverInput(const InputEvent& event) {
  // A program that never reads them must not collect them without end.
  constexpr size_t kMostKept = 256;
  // Past 256 queued events the oldest is dropped to make room.
  if (gMachine.otherInput.size() >= kMostKept) gMachine.otherInput.pop_front();
  // Stamped with the keys delivered so far: with 3 keys delivered the event waits until keysTaken
  // reaches 3, that is until the third key has been fully read.
  gMachine.otherInput.push_back(QueuedInput{event, gMachine.keysDelivered});
}

void NoteIgnoredInput(std::string_view raw) {
  constexpr size_t kLongestKept = 64;  // enough to show; a long answer says nothing more
  // Only the first 64 bytes are kept, but every call is counted.
  gMachine.ignoredRaw.assign(raw.substr(0, kLongestKept));
  ++gMachine.ignoredCount;
}

void SetHeldModifiers(uint8_t modifiers) { gBios.heldModifiers = modifiers & kModifierBits; }

// Only lock bits named in which change. With locks = NumLock and which = NumLock|CapsLock, Num
// Lock is set, Caps Lock cleared and Scroll Lock left as it was.
void SetLockKeys(uint8_t locks, uint8_t which) {
  which &= kLockBits;
  gBios.locks = static_cast<uint8_t>((locks & which) | (gBios.locks & ~which));
}

// Same merge as SetLockKeys, but which is not limited to any mask.
void SetKeyboardFlags2(uint8_t flags2, uint8_t which) {
  gBios.flags2 = static_cast<uint8_t>((flags2 & which) | (gBios.flags2 & ~which));
}

void ReleaseHeldKeys() {
  gBios.heldModifiers = 0;
  gBios.flags2 = static_cast<uint8_t>(gBios.flags2 & ~kCapsKeyHeld);
}

// Moving keysTaken up to keysDelivered makes all other input that waited for the dropped keys due
// at once.
void ClearKeyBuffer() {
  gMachine.keyBytes.clear();
  gMachine.keyModifiers.clear();
  gMachine.keysTaken = gMachine.keysDelivered;
}

namespace {

bool OtherInputDue() {
  return !gMachine.otherInput.empty() && gMachine.otherInput.front().afterKeys <= gMachine.keysTaken;
}

void DropDueOtherInput() {
  while (OtherInputDue()) gMachine.otherInput.pop_front();
}

}  // namespace

bool InputAvailable() {
  Backend& b = CurrentBackend();
  b.Present();
  // Polls without waiting only when both queues are empty; due other input counts as available as
  // well as key bytes.
  if (gMachine.keyBytes.empty() && gMachine.otherInput.empty()) b.PollInput(0);
  return !gMachine.keyBytes.empty() || OtherInputDue();
}

bool TakeOtherInput(InputEvent* event) {
  if (!OtherInputDue()) return false;
  *event = gMachine.otherInput.front().event;
  gMachine.otherInput.pop_front();
  return true;
}

void Flush() { CurrentBackend().Present(); }

bool BiosKeyAvailable() {
  Backend& b = CurrentBackend();
  b.Present();
  // A BIOS read sees only keys, so other input that is already due is thrown away, both before the
  // poll and again after it for input the poll itself delivered.
  DropDueOtherInput();
  if (gMachine.keyBytes.empty()) b.PollInput(0);
  DropDueOtherInput();
  return !gMachine.keyBytes.empty();
}

// Blocks, idling between checks, until a key byte is queued.
uint8_t BiosReadKeyByte() {
  while (!BiosKeyAvailable()) IdleWait(kWaitForInput);
  uint8_t byte = gMachine.keyBytes.front();
  uint8_t mods = gMachine.keyModifiers.front();
  gMachine.keyBytes.pop_front();
  gMachine.keyModifiers.pop_front();
  // The first byte of a key brings its modifiers; the scan code that follows
  // an extended key's 0 keeps them.
  if (mods != 0xFF) gBios.carriedModifiers = mods;
  // A key counts as taken once its last byte is read: input that came after
  // it waits until then.
  if (gMachine.keyModifiers.empty() || gMachine.keyModifiers.front() != 0xFF) ++gMachine.keysTaken;
  return byte;
}

// Polls with the given timeout only when nothing is queued; otherwise it returns after presenting.
void IdleWait(int ms) {
  Backend& b = CurrentBackend();
  b.Present();
  // Modifiers that only came with a key count as released once the
  // program is idle again.
  gBios.carriedModifiers = 0;
  ++gMachine.idleWakeups;
  if (gMachine.keyBytes.empty() && gMachine.otherInput.empty()) b.PollInput(ms);
}

void Delay(int ms) {
  Backend& b = CurrentBackend();
  b.Present();
  if (ms > 0) b.Sleep(ms);
}

int64_t NowMs() { return CurrentBackend().NowMs(); }
int64_t TimeOfDayMs() { return CurrentBackend().TimeOfDayMs(); }

void SoundOn(int hz) {
  // Zero or a negative frequency turns the tone off.
  if (hz <= 0) return SoundOff();
  gMachine.toneHz = hz;
  CurrentBackend().Tone(hz);
}

void SoundOff() {
  gMachine.toneHz = 0;
  CurrentBackend().Tone(0);
}

void Bell() { CurrentBackend().Bell(); }

void Randomize() { gMachine.rng.seed(static_cast<uint32_t>(NowMs() ^ TimeOfDayMs())); }

int RandomInt(int n) {
  if (n < 1) return 0;
  // Returns 0 when n is below 1, so the modulo never divides by zero.
  return static_cast<int>(gMachine.rng() % static_cast<uint32_t>(n));
}

int64_t LargestFreeBlock() { return gMachine.heapSize - gMachine.heapUsed; }

// A negative count lowers the use again.
void NoteHeapUse(int64_t bytes) { gMachine.heapUsed += bytes; }

int MaxTextRows() { return CurrentBackend().MaxTextRows(); }

void Halt(int code) {
  CurrentBackend().Halt(code);
  std::abort();  // a backend's Halt never returns
}
