/*
 * Turns raw setting texts into the forms the configuration reader stores: blanks and tabs trimmed,
 * letters upper-cased through a code page 437 table, and numbers parsed, rounded and held to 16
 * bits.
 */
#include "config/config_text.h"

#include <charconv>
#include <cmath>

std::string ConfigTrim(std::string_view text) {
  const char* blanks = " \t";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return std::string(text.substr(first, last - first + 1));
}

uint8_t ConfigUpCaseChar(uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return static_cast<uint8_t>(ch - 32);
  switch (ch) {
    case 129: return 154;  // ü
    case 130: return 144;  // é
    case 132: return 142;  // ä
    case 134: return 143;  // å
    case 135: return 128;  // ç
    case 145: return 146;  // æ
    case 148: return 153;  // ö
    case 164: return 165;  // ñ
    default: return ch;
  }
}

std::string ConfigUpCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(ConfigUpCaseChar(static_cast<uint8_t>(c)));
  return out;
}

// A comma counts as a decimal point, so "2,5" becomes "2.5" and rounds to 3; any character other
// than digits, point, sign or exponent letter gives 0.
int16_t ConfigNumber(std::string_view raw) {
  std::string text = ConfigTrim(raw);
  for (char& c : text)
    if (c == ',') c = '.';
  // from_chars would also take "inf", "nan" and hexadecimal forms; the
  // character check keeps to plain decimal numbers.
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '.' && c != '+' && c != '-' && c != 'e' && c != 'E')
      return 0;
  }
  if (!digit) return 0;
  std::string_view body = text;
  bool negative = false;
  // The sign is taken off before parsing because from_chars does not accept a leading "+"; a
  // second sign, as in "--3", gives 0.
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (body.empty() || body[0] == '+' || body[0] == '-') return 0;
  double value = 0;
  auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  if (end != body.data() + body.size()) return 0;
  // On out of range from_chars leaves value untouched, so it is set here: "1e999" becomes HUGE_VAL
  // and clamps to 32767, while "1e-999" becomes 0.
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: only the exponent's sign matters.
    size_t e = body.find_first_of("eE");
    value = (e != std::string_view::npos && body.substr(e + 1).starts_with('-')) ? 0.0 : HUGE_VAL;
  } else if (ec != std::errc()) {
    return 0;
  }
  if (negative) value = -value;
  // Halves go away from zero, so "-2.5" gives -3.
  double rounded = std::round(value);
  if (rounded > INT16_MAX) return INT16_MAX;
  if (rounded < INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(rounded);
}
