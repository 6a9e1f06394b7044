// The running machine: which backend shows it, the BIOS key buffer, time,
// delays, the speaker, random numbers and the memory figure.
#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/input_event.h"

// One key as the keyboard delivers it: an ordinary byte, or 0 and a scan code.
struct KeyEvent {
  uint8_t bytes[2] = {0, 0};
  uint8_t count = 1;
  uint8_t modifiers = 0;  // Shift/Ctrl/Alt bits that came with the key
};

inline KeyEvent PlainKey(uint8_t ch, uint8_t modifiers = 0) { return KeyEvent{{ch, 0}, 1, modifiers}; }
inline KeyEvent ExtendedKey(uint8_t scan, uint8_t modifiers = 0) { return KeyEvent{{0, scan}, 2, modifiers}; }

// Thrown by a backend's Halt when the program cannot simply exit the process
// (the headless machine running a program inside a test).
struct MachineHalt {
  int code;
};

using ResizeHook = void (*)(int cols, int rows);

// Input of another kind than a key (mouse, resize), with its place among
// the keys: it comes after the first afterKeys keys ever delivered.
struct QueuedInput {
  InputEvent event;
  uint64_t afterKeys = 0;
};

struct Machine {
  Backend* backend = nullptr;
  ResizeHook resizeHook = nullptr;  // see SetResizeHook
  std::deque<uint8_t> keyBytes;         // the BIOS type-ahead buffer
  std::deque<uint8_t> keyModifiers;     // modifiers of each key's first byte, 0xFF for a second byte
  std::deque<QueuedInput> otherInput;   // mouse actions and resizes, in order with the keys
  uint64_t keysDelivered = 0;           // keys put into the buffer so far
  uint64_t keysTaken = 0;               // keys whose first byte was read (or cleared) so far
  // The heap as the program sees it: its size, and what the page buffers and
  // other large blocks take of it. Tests make it small to reach the
  // out-of-memory paths.
  int64_t heapSize = 64 << 20;
  int64_t heapUsed = 0;
  std::mt19937 rng{12345};
  int toneHz = 0;
  // The bytes the terminal sent for the key it delivered last (the key
  // viewer shows them); empty when keys come from elsewhere (headless).
  std::string lastKeyRaw;
  // The bytes of the last input the terminal sent that made no key (an
  // answer, a sequence or a character the PC has no key for), and how many
  // such inputs came so far: the key viewer shows them too.
  std::string ignoredRaw;
  uint32_t ignoredCount = 0;
  // The blink bit of the screen's cells selects a bright background instead
  // (the picture being edited asks for it); the display follows this.
  bool iceColours = false;
  // What a window shows beside the screen: its title (the page's file name
  // and changed mark, set by the editor) and whether the picture asks for
  // the VGA's 9-pixel-wide cells (its letter spacing). A terminal has
  // neither.
  std::string windowTitle;
  bool nineDotCells = false;
  // How often the program went idle (IdleWait calls): an idle editor should
  // wake up only when something is due.
  int64_t idleWakeups = 0;
};

extern Machine gMachine;

// Installs a backend (not owned). nullptr returns to the built-in quiet
// headless machine with an empty, closed key script.
void SetBackend(Backend* backend);
Backend& CurrentBackend();
void ResetMachine();

// How input from any backend reaches the machine: keys go into the BIOS
// type-ahead buffer, key state into the keyboard flag bytes.
// A key, with the bytes the terminal sent for it (empty when none: the key
// viewer then shows nothing).
void DeliverKey(const KeyEvent& key, std::string_view raw = {});
// A mouse action or a resize: it waits behind the keys delivered before it.
void DeliverInput(const InputEvent& event);
// Called with each Resize as the program takes it or lets it pass (a loop
// that reads keys only): the program fits its screen to a display that
// shrank while it was not looking. nullptr: nothing is called.
// Kept over ResetMachine, as the backend is.
void SetResizeHook(ResizeHook hook);
// Input from the terminal that made no key (see Machine::ignoredRaw).
void NoteIgnoredInput(std::string_view raw);
// The modifier keys held down right now (kModifierBits of 0040:0017).
void SetHeldModifiers(uint8_t modifiers);
// The lock bits of 0040:0017 that `which` selects take their value from
// `locks`; the others stay (a terminal knows Num and Caps Lock only).
void SetLockKeys(uint8_t locks, uint8_t which = kLockBits);
// The bits of 0040:0018 that `which` selects take their value from `flags2`.
void SetKeyboardFlags2(uint8_t flags2, uint8_t which = 0xFF);
// Forgets the keys held down (the display was away, e.g. at a child program).
void ReleaseHeldKeys();
void ClearKeyBuffer();

// The keyboard as the BIOS offers it. Both bring the display up to date.
// A loop that reads keys this way does not want the other kinds of input:
// those that come before the next key are dropped.
bool BiosKeyAvailable();
uint8_t BiosReadKeyByte();  // waits

// For the loops that take every kind of input: true when a key or another
// input waits (polls once when nothing does; brings the display up to date).
bool InputAvailable();
// The input of another kind than a key that is next in line, taken out;
// false when a key comes first or nothing waits.
bool TakeOtherInput(InputEvent* event);

// Waits up to ms for input while the program has nothing else to do (a
// negative ms: until input comes); every loop that polls the keyboard calls
// this between polls. Each call counts as one wake-up of an idle program.
constexpr int kWaitForInput = -1;
void IdleWait(int ms);
void Delay(int ms);
void Flush();

int64_t NowMs();
int64_t TimeOfDayMs();

void SoundOn(int hz);
void SoundOff();
void Bell();

void Randomize();
int RandomInt(int n);  // 0..n-1; 0 when n < 1

// The largest block the heap could still hand out.
int64_t LargestFreeBlock();
void NoteHeapUse(int64_t bytes);  // negative when released

int MaxTextRows();
// The display's size in cells now (see Backend::DisplaySize).
void DisplaySize(int* cols, int* rows);
// Mouse actions wanted or not (see Backend::SetMouseReports).
void SetMouseReports(bool on);
[[noreturn]] void Halt(int code);
