// Text conversions of the configuration reader: trimming, the code page 437
// upper-case conversion and the number syntax of setting values.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Without leading and trailing blanks and tabs.
std::string ConfigTrim(std::string_view text);
// a..z and the code page 437 small letters with a capital (ü é ä å ç æ ö ñ)
// to their capitals; every other byte unchanged.
uint8_t ConfigUpCaseChar(uint8_t ch);
std::string ConfigUpCase(std::string_view text);
// A decimal number with "," or "." as decimal point and an optional exponent,
// rounded to the nearest whole number (halves away from zero); text that is
// not a number gives 0. Values beyond 16 bits stop at -32768 and 32767 rather
// than wrapping into an unrelated small number.
int16_t ConfigNumber(std::string_view text);
