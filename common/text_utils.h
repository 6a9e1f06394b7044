// The string helpers both programs use: fills, case conversion that knows the
// accented letters of code page 437, trimming and number conversion.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

std::string FillString(int n, char ch);  // empty when n <= 0
std::string Spaces(int n);

uint8_t UpCaseChar(uint8_t ch);
uint8_t LowCaseChar(uint8_t ch);
uint8_t ToggleCase(uint8_t ch);
std::string UpCaseText(std::string_view s);

// Without leading and trailing spaces and tabs.
std::string TrimText(std::string_view s);

// A decimal number; "," counts as the decimal point; 0 when the text is not a number.
double StrToReal(std::string_view s);
// StrToReal rounded to the nearest integer and kept within 16 bits.
int StrToInt(std::string_view s);
std::string IntToStr(long long i);
// TrimText(s) cut to w characters and padded on the left with ch to width w.
std::string PadLeft(std::string_view s, int w, char ch);
