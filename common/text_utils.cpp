/*
 * Case conversion maps ASCII letters by offset and the listed code page 437 accented letters
 * through one pair table, so UpCaseChar, LowCaseChar and ToggleCase agree; any other byte passes
 * unchanged. StrToInt rounds the result of StrToReal, and TrimText feeds both StrToReal and
 * PadLeft.
 */
#include "common/text_utils.h"

#include <cmath>
#include <cstdlib>

namespace {

// The accented lower-case letters of code page 437 and their capitals.
struct CasePair {
  uint8_t lower, upper;
};
constexpr CasePair kAccented[] = {
    {129, 154},  // u umlaut
    {130, 144},  // e acute
    {132, 142},  // a umlaut
    {134, 143},  // a ring
    {135, 128},  // c cedilla
    {145, 146},  // ae
    {148, 153},  // o umlaut
    {164, 165},  // n tilde
};

bool IsLowerLetter(uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return true;
  for (const CasePair& p : kAccented)
    if (p.lower == ch) return true;
  return false;
}

// Only space and tab count as blanks; carriage returns and line feeds are kept by TrimText.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string FillString(int n, char ch) { return n <= 0 ? std::string() : std::string(static_cast<size_t>(n), ch); }

std::string Spaces(int n) { return FillString(n, ' '); }

uint8_t UpCaseChar(uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return static_cast<uint8_t>(ch - 'a' + 'A');
  for (const CasePair& p : kAccented)
    if (p.lower == ch) return p.upper;
  return ch;
}

uint8_t LowCaseChar(uint8_t ch) {
  if (ch >= 'A' && ch <= 'Z') return static_cast<uint8_t>(ch - 'A' + 'a');
  for (const CasePair& p : kAccented)
    if (p.upper == ch) return p.lower;
  return ch;
}

// A byte that is neither lower-case nor a listed capital comes back unchanged from LowCaseChar.
uint8_t ToggleCase(uint8_t ch) { return IsLowerLetter(ch) ? UpCaseChar(ch) : LowCaseChar(ch); }

std::string UpCaseText(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(UpCaseChar(static_cast<uint8_t>(c)));
  return out;
}

std::string TrimText(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

double StrToReal(std::string_view s) {
  std::string t = TrimText(s);
  // A comma becomes a point, so "1,5" and " 1.5 " both give 1.5.
  for (char& c : t)
    if (c == ',') c = '.';
  if (t.empty()) return 0;
  // Only plain decimal notation counts: strtod would also take hex, inf and nan.
  bool digit = false;
  for (char c : t) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '.' && c != '+' && c != '-' && c != 'e' && c != 'E')
      return 0;
  }
  if (!digit) return 0;
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  // Text that passes the character check but is not one number, such as "1-2", leaves end short
  // and gives 0; so does an overflow to infinity.
  if (end != t.c_str() + t.size() || !std::isfinite(v)) return 0;
  return v;
}

int StrToInt(std::string_view s) {
  double v = std::round(StrToReal(s));
  // Values past 16 bits saturate: "40000" gives 32767, while "2.5" rounds away from zero to 3.
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<int>(v);
}

std::string IntToStr(long long i) { return std::to_string(i); }

std::string PadLeft(std::string_view s, int w, char ch) {
  if (w <= 0) return std::string();
  std::string t = TrimText(s);
  // PadLeft("  1234 ", 3, '0') keeps "123"; PadLeft("7", 3, '0') gives "007".
  if (static_cast<int>(t.size()) > w) t.resize(static_cast<size_t>(w));
  return FillString(w - static_cast<int>(t.size()), ch) + t;
}
