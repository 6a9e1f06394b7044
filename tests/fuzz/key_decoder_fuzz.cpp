// Random terminal input, cut into pieces at random points, with the wait for
// more bytes running out at random points and the kitty protocol switched on
// and off: only keys the PC keyboard has may come out, and nothing stays
// pending once the wait has run out; a mouse report names a cell that is
// there and a button that fits its action.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/key_codes.h"
#include "platform/key_decoder.h"

namespace {

void CheckOutputs(KeyDecoder& d) {
  DecodedInput in;
  while (d.Next(&in)) {
    if (in.kind == DecodedInput::Kind::Mouse) {
      const MouseInput& m = in.mouse;
      const bool wheel = m.action == MouseAction::WheelUp || m.action == MouseAction::WheelDown;
      const bool buttonOk = wheel ? m.button == kMouseNoButton
                                  : m.button <= kMouseRight && (m.button != kMouseNoButton || m.action == MouseAction::Release);
      if (m.x < 1 || m.y < 1 || m.x > 9999 || m.y > 9999 || !buttonOk) std::abort();
      continue;
    }
    if (in.kind != DecodedInput::Kind::Key) continue;
    const KeyEvent& k = in.key;
    bool ok = k.count == 1 ? k.bytes[0] != 0 : k.count == 2 && k.bytes[0] == 0 && IsDefinedScanCode(k.bytes[1]);
    if (!ok) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  // The first four bytes choose the cuts; the rest is what the terminal sent.
  uint32_t state = static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                   static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
  auto next = [&state]() {
    state = state * 1664525u + 1013904223u;
    return state >> 16;
  };
  std::string_view input(reinterpret_cast<const char*>(data + 4), size - 4);
  KeyDecoder d;
  d.SetKittyActive(state & 1);
  size_t pos = 0;
  while (pos < input.size()) {
    size_t n = 1 + next() % 16;
    if (n > input.size() - pos) n = input.size() - pos;
    d.Feed(input.substr(pos, n));
    pos += n;
    uint32_t r = next();
    if (r % 4 == 0) {
      d.Expire();
      if (d.Pending()) std::abort();
    }
    if (r % 61 == 1) d.SetKittyActive(!d.kittyActive());
    CheckOutputs(d);
  }
  d.Expire();
  if (d.Pending()) std::abort();
  CheckOutputs(d);
  return 0;
}
