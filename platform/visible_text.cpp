/*
 * Walks the text once, copying printable ASCII and well-formed UTF-8 unchanged and writing every
 * other byte as a C-style escape. Utf8Length decides how many bytes a multibyte character takes,
 * and 0 from it sends the lead byte to the hex escape.
 */
#include "platform/visible_text.h"

#include <cstdint>

namespace {

// Writes one byte as \x and two lowercase hex digits, e.g. 0x9B becomes \x9b.
void AppendHex(std::string* out, uint8_t b) {
  constexpr char kDigits[] = "0123456789abcdef";
  out->append("\\x");
  out->push_back(kDigits[b >> 4]);
  out->push_back(kDigits[b & 0x0F]);
}

// The length of the well-formed UTF-8 sequence at text[at] (2 to 4 bytes),
// or 0 when there is none.
size_t Utf8Length(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t b = byte(at);
  size_t length = 0;
  uint8_t low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;   // no overlong forms
    if (b == 0xED) high = 0x9F;  // no surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // A lead byte near the end whose continuation bytes are cut off counts as malformed, so only
  // that lead byte is escaped and the scan goes on after it.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const uint8_t b = static_cast<uint8_t>(text[at]);
    if (b >= 0x20 && b < 0x7F) {
      // Doubling the backslash keeps a literal \e in a name apart from an escaped ESC.
      if (b == '\\') out.push_back('\\');
      out.push_back(static_cast<char>(b));
      ++at;
      continue;
    }
    if (b >= 0x80) {
      const size_t length = Utf8Length(text, at);
      // U+0080..U+009F, the C1 controls, are commands to many terminals too.
      const bool c1 = length == 2 && b == 0xC2 && static_cast<uint8_t>(text[at + 1]) <= 0x9F;
      if (length != 0 && !c1) {
        out.append(text.substr(at, length));
        at += length;
        continue;
      }
      const size_t bytes = c1 ? 2 : 1;
      for (size_t i = 0; i < bytes; ++i) AppendHex(&out, static_cast<uint8_t>(text[at + i]));
      at += bytes;
      continue;
    }
    // Only bytes below 0x20 and DEL reach here; NUL, DEL and the unnamed controls go to \xNN.
    ++at;
    switch (b) {
      case 0x1B: out.append("\\e"); break;
      case '\a': out.append("\\a"); break;
      case '\b': out.append("\\b"); break;
      case '\t': out.append("\\t"); break;
      case '\n': out.append("\\n"); break;
      case '\v': out.append("\\v"); break;
      case '\f': out.append("\\f"); break;
      case '\r': out.append("\\r"); break;
      default: AppendHex(&out, b); break;
    }
  }
  return out;
}
