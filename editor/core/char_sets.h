// The ten fixed character sets of the keypad: while the set keys are active,
// 0..9 and + type the characters of the current set, laid out like the keys
// (7 top left, 3 bottom right). The top row shows the current set when the
// menu bar is off.
#pragma once
#include <array>
#include <cstdint>

// Index 0..9: the digit keys; 10: the + key.
using CharSet = std::array<uint8_t, 11>;

constexpr int kCharSetCount = 10;

// Sets 1..10 (index 0 unused).
extern const CharSet CharSetTable[kCharSetCount + 1];

// True while Num Lock is on or the ATKEYPAD setting is.
bool CharSetKeysActive();
// The current set's character for '0'..'9' or '+'.
uint8_t CharForKey(uint8_t key);
// A DEFAULTCHARSET value brought into 1..10.
int ClampCharSet(int set);
// Redraws row 1: the menu titles, or the set line when the menu bar is off.
void ShowTopRow();
