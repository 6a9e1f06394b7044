// Runs bytes through a KeyDecoder and writes what came out as one line of
// text, for table-driven decoder tests: "0,116 Ctrl; 97; held LShift".
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/key_codes.h"
#include "platform/key_decoder.h"

inline std::string DescribeInput(const DecodedInput& in) {
  auto mods = [](uint8_t m) { return m ? " " + ModifierNames(m) : std::string(); };
  switch (in.kind) {
    case DecodedInput::Kind::Key:
      if (in.key.count == 2) return "0," + std::to_string(in.key.bytes[1]) + mods(in.key.modifiers);
      return std::to_string(in.key.bytes[0]) + mods(in.key.modifiers);
    case DecodedInput::Kind::HeldModifiers: return "held " + ModifierNames(in.value);
    case DecodedInput::Kind::Locks: return "locks " + ModifierNames(in.value);
    case DecodedInput::Kind::CapsKeyHeld: return "capskey " + std::to_string(in.value);
    case DecodedInput::Kind::KittySupported: return "kitty " + std::to_string(in.value);
    case DecodedInput::Kind::Mouse: {
      static const char* const kActions[] = {"press", "drag", "release", "wheelup", "wheeldown"};
      const MouseInput& m = in.mouse;
      return std::string("mouse ") + kActions[static_cast<int>(m.action)] + " " + std::to_string(m.button) + " at " +
             std::to_string(m.x) + "," + std::to_string(m.y) + mods(m.modifiers);
    }
  }
  return "?";
}

// True for a key the PC keyboard can deliver: a byte 1..255, or 0 and one of
// the defined scan codes.
inline bool IsDefinedKey(const KeyEvent& k) {
  if (k.count == 1) return k.bytes[0] != 0;
  return k.count == 2 && k.bytes[0] == 0 && IsDefinedScanCode(k.bytes[1]);
}

// Everything waiting in the decoder (only the keys when keysOnly), "; "-separated.
inline std::string TakeAll(KeyDecoder& d, bool keysOnly = false) {
  std::string s;
  DecodedInput in;
  while (d.Next(&in)) {
    if (keysOnly && in.kind != DecodedInput::Kind::Key) continue;
    if (!s.empty()) s += "; ";
    s += DescribeInput(in);
  }
  return s;
}

// Feeds bytes in pieces of `chunk` bytes (0: all at once), then expires
// what is pending when `expire` is set.
inline std::string DecodeTrace(std::string_view bytes, bool kitty = false, bool expire = true, size_t chunk = 0,
                               bool keysOnly = false) {
  KeyDecoder d;
  d.SetKittyActive(kitty);
  if (chunk == 0) chunk = bytes.size() ? bytes.size() : 1;
  for (size_t i = 0; i < bytes.size(); i += chunk) d.Feed(bytes.substr(i, chunk));
  if (expire) d.Expire();
  return TakeAll(d, keysOnly);
}

// Bytes as a terminal sends them, and what the program sees: "byte" or
// "0,scan", each followed by the modifier bits that came with it.
struct DecoderCase {
  const char* what;
  std::string bytes;
  const char* expect;
};

// Decodes every case whole, byte by byte, and split in two at every
// position: a sequence may arrive in pieces, and must mean the same.
inline void CheckDecoderCases(const std::vector<DecoderCase>& cases, bool kitty = false, bool keysOnly = false) {
  for (const DecoderCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeTrace(c.bytes, kitty, true, 0, keysOnly), c.expect);
    EXPECT_EQ(DecodeTrace(c.bytes, kitty, true, 1, keysOnly), c.expect) << "fed byte by byte";
    for (size_t cut = 1; cut < c.bytes.size(); ++cut) {
      KeyDecoder d;
      d.SetKittyActive(kitty);
      d.Feed(std::string_view(c.bytes).substr(0, cut));
      d.Feed(std::string_view(c.bytes).substr(cut));
      d.Expire();
      EXPECT_EQ(TakeAll(d, keysOnly), c.expect) << "split at " << cut;
    }
  }
}
