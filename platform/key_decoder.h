// Turns what a terminal sends into the keys of the PC keyboard: an ordinary
// byte or 0 + scan code, with the Shift/Ctrl/Alt state that came with it,
// plus modifier and lock changes when the terminal reports them (kitty
// keyboard protocol).
//
// Bytes go in with Feed; complete inputs come out of Next. A prefix that may
// still grow into a longer sequence (a lone ESC, "ESC [") stays pending: the
// caller waits a few milliseconds for more bytes and then calls Expire, which
// takes the pending bytes as they stand (a lone ESC becomes Esc).
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/machine.h"

struct DecodedInput {
  enum class Kind {
    Key,             // key: a key with the modifiers that came with it
    HeldModifiers,   // value: Shift/Ctrl/Alt bits held from now on (kitty)
    Locks,           // value: Scroll/Num/Caps Lock bits (kitty reports Num and Caps)
    CapsKeyHeld,     // value: 1 while the Caps Lock key is down, 0 when released (kitty)
    KittySupported,  // the terminal answered the kitty keyboard query
  };
  Kind kind = Kind::Key;
  KeyEvent key;
  uint8_t value = 0;
};

class KeyDecoder {
 public:
  void Feed(std::string_view bytes);
  // The next complete input; false when there is none yet.
  bool Next(DecodedInput* out);
  // True while bytes are held back because a longer sequence may follow.
  bool Pending() const;
  // The wait for more bytes ran out: decode what is pending as it stands.
  void Expire();
  // Set once the kitty protocol has been switched on: modifier state then
  // comes from press/release reports.
  void SetKittyActive(bool on) { kitty_ = on; }
  bool kittyActive() const { return kitty_; }

 private:
  void Decode(bool final);
  std::string buffer_;
  std::deque<DecodedInput> out_;
  bool kitty_ = false;
};

// "F5", "Shift-F5", "Alt-X", "Ctrl-Right", "a", "Ctrl-A", "Esc" ...: the name
// of a key code as the editor sees it (modifiers are not part of the code).
std::string KeyCodeName(const KeyEvent& key);
// "Shift Ctrl Alt" for the modifier bits set, "-" for none.
std::string ModifierNames(uint8_t modifiers);
