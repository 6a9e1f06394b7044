/*
 * Holds the emulated BIOS data area. The flag byte ORs the held and carried modifiers, masked,
 * with the lock bits.
 */
#include "platform/bios.h"

#include "platform/machine.h"

BiosData gBios;

void ResetBios() { gBios = BiosData{}; }

uint8_t KeyboardFlags() {
  return static_cast<uint8_t>((gBios.heldModifiers | gBios.carriedModifiers) & kModifierBits) |
         (gBios.locks & kLockBits);
}

void SetLockFlags(uint8_t locks) { gBios.locks = locks & kLockBits; }

uint8_t KeyboardFlags2() { return gBios.flags2; }

// 1000 ms gives 182000 / 10000 = 18 ticks.
uint32_t BiosTicks() { return static_cast<uint32_t>(NowMs() * 182 / 10000); }
