// The emulated BIOS data area: keyboard flag bytes, cursor type, video mode,
// the print-screen status byte, and the timer tick count.
#pragma once
#include <cstdint>

// Bits of the keyboard flag byte at 0040:0017.
constexpr uint8_t kRightShift = 0x01;
constexpr uint8_t kLeftShift = 0x02;
constexpr uint8_t kCtrl = 0x04;
constexpr uint8_t kAlt = 0x08;
constexpr uint8_t kScrollLock = 0x10;
constexpr uint8_t kNumLock = 0x20;
constexpr uint8_t kCapsLock = 0x40;
constexpr uint8_t kModifierBits = kRightShift | kLeftShift | kCtrl | kAlt;
constexpr uint8_t kLockBits = kScrollLock | kNumLock | kCapsLock;
// Bits of the second flag byte at 0040:0018.
constexpr uint8_t kSysReqHeld = 0x04;
constexpr uint8_t kCapsKeyHeld = 0x40;

struct BiosData {
  // The modifier keys held down right now (live state from a terminal that
  // reports presses and releases, or from a test script).
  uint8_t heldModifiers = 0;
  // Modifiers that came with the key being handled; dropped once the program
  // waits for input again (terminals that only report modifiers with keys).
  uint8_t carriedModifiers = 0;
  uint8_t locks = kNumLock;  // Scroll/Num/Caps Lock state bits
  uint8_t flags2 = 0;        // 0040:0018
  uint16_t cursorShape = 0x0607;  // 0040:0060: start line high, end line low
  int videoMode = 3;              // 3 = 80 x 25 colour text
  uint8_t printScreenStatus = 0;  // 0050:0000
};

extern BiosData gBios;

void ResetBios();

// The flag byte at 0040:0017 as a program reads it.
uint8_t KeyboardFlags();
// Writes the lock bits of 0040:0017 (the modifier bits are the keyboard's).
void SetLockFlags(uint8_t locks);
uint8_t KeyboardFlags2();

// Timer ticks (18.2 per second) since the machine started.
uint32_t BiosTicks();
