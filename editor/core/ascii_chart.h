// The character chart: all 256 codes of code page 437 as a 16 x 16 grid to
// pick one from (F9, the SCREEN menu, and the commands that ask for a
// character).
#pragma once
#include <cstdint>

// When startAtCode, the highlight starts on code, else on code 0. True and
// code set when the user confirmed with Enter; false and code unchanged on Esc.
bool AsciiChart(uint8_t& code, bool startAtCode);
