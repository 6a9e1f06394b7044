// The Avatar control bytes the writer and the reader share.
#pragma once
#include <cstdint>

namespace avatar {

constexpr uint8_t kClearScreen = 12;  // ^L
constexpr uint8_t kCommand = 22;      // ^V, followed by one of the codes below
constexpr uint8_t kRepeat = 25;       // ^Y ch n: ch n times

// What follows ^V.
constexpr uint8_t kSetAttr = 1;    // ^V^A a
constexpr uint8_t kBlinkOn = 2;    // ^V^B
constexpr uint8_t kUp = 3;         // ^V^C
constexpr uint8_t kDown = 4;       // ^V^D
constexpr uint8_t kLeft = 5;       // ^V^E
constexpr uint8_t kRight = 6;      // ^V^F
constexpr uint8_t kClearEol = 7;   // ^V^G
constexpr uint8_t kGoto = 8;       // ^V^H line column

}  // namespace avatar
