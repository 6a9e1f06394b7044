// Turns what a terminal sends into the keys of the PC keyboard: an ordinary
// byte or 0 + scan code, with the Shift/Ctrl/Alt state that came with it,
// plus modifier and lock changes when the terminal reports them (kitty
// keyboard protocol).
//
// Bytes go in with Feed; complete inputs come out of Next. A prefix that may
// still grow into a longer sequence (a lone ESC, "ESC [") stays pending: the
// caller waits a few milliseconds for more bytes and then calls Expire, which
// takes the pending bytes as they stand (a lone ESC becomes Esc, "ESC [" and
// "ESC O" become Alt-[ and Alt-O, a longer unfinished sequence is dropped).
//
// Choices where terminals are ambiguous:
// - 0x7F and 0x08 are both Backspace (8): terminals send either for the
//   Backspace key, and Ctrl-H is 8 on the PC as well. Ctrl-Backspace (127)
//   comes only from the unambiguous forms (kitty, modifyOtherKeys).
// - 0x00 is Ctrl-Space (32 with Ctrl); LF (0x0A) is Ctrl-Enter (10).
// - ESC ESC is two Esc keys unless a sequence follows the second ESC
//   (ESC ESC [ A is Alt-Up, as rxvt sends it).
// - CSI 1;m R (m = 2..16) is a modified F3 as xterm sends it; any other
//   CSI r;c R is a cursor position report and dropped.
// - CSI 23~ is F11 and CSI 24~ F12, though rxvt sends them for Shift-F1/F2;
//   CSI 25~..34~ are Shift-F3..F10. On the Linux console (SetLinuxConsole)
//   CSI 23~ and 24~ are Shift-F1/F2, as its keymap has them.
// - Keypad 5 with Num Lock off (CSI E, SS3 E, kitty's KP_BEGIN, the
//   console's CSI G) types 5: the PC has no other key there.
// - Bracketed paste is typed text: CR, LF and CR LF are Enter, Tab is Tab,
//   other control bytes are dropped. A paste that never ends is given up at
//   the next Expire or at an ESC that does not end it.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

struct DecodedInput {
  enum class Kind {
    Key,             // key: a key with the modifiers that came with it
    HeldModifiers,   // value: Shift/Ctrl/Alt bits held from now on (kitty)
    Locks,           // value: Num/Caps Lock bits (kitty reports only these two)
    CapsKeyHeld,     // value: 1 while the Caps Lock key is down, 0 when released (kitty)
    KittySupported,  // the terminal answered the kitty keyboard query (value: its flags)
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
  // comes from press/release reports. Forgets what was known of that state.
  void SetKittyActive(bool on);
  bool kittyActive() const { return kitty_; }
  // The Linux console: ESC[23~ and ESC[24~ are Shift-F1 and Shift-F2 (not F11
  // and F12), and ESC[G is keypad 5.
  void SetLinuxConsole(bool on) { linuxConsole_ = on; }
  // True while the kitty protocol has reported a key pressed and not yet released.
  bool KeysDown() const { return !down_.empty(); }
  // Counts the presses and repeats reported (kitty): while it grows, a key is still held.
  uint32_t HeldKeyEvents() const { return heldKeyEvents_; }
  // Back to the state of a new decoder.
  void Reset();

 private:
  void Decode(bool final);
  size_t DecodeOne(std::string_view s, bool final);
  size_t DecodeEscape(std::string_view s, bool final);
  size_t DecodePaste(std::string_view s, bool final);
  void InterpretCsi(std::string_view body, char final);
  void KittyKey(uint32_t code, uint32_t shifted, uint32_t baseLayout, uint32_t modParam, uint32_t event,
                const std::u32string& text, bool hasMods);
  void EmitCodeKey(uint32_t code, uint32_t shifted, uint32_t baseLayout, uint8_t raw, const std::u32string& text);
  void ModifierKeyEvent(uint32_t code, uint8_t raw, uint32_t event);
  void ReportKittyState(uint8_t raw, bool locksGiven);
  void ReportLocks(uint8_t raw);
  void Reconcile(uint8_t raw, uint8_t skip);
  uint8_t HeldBits() const;
  uint8_t PcModifiers(uint8_t raw) const;
  void Push(DecodedInput::Kind kind, uint8_t value);
  void NoteKeyDown(char final, uint32_t number, uint32_t event);

  std::string buffer_;
  std::deque<DecodedInput> out_;
  bool kitty_ = false;
  bool linuxConsole_ = false;
  bool paste_ = false;    // inside a bracketed paste
  bool pasteCr_ = false;  // the last pasted byte was CR (a following LF belongs to it)
  // What the kitty protocol has told so far.
  uint8_t sides_ = 0;      // which Shift/Ctrl/Alt keys (left or right) are down
  int locks_ = -1;         // last reported lock bits, -1 before the first report
  bool allKeys_ = false;   // modifier keys are reported, so every event carries the full state
  std::vector<uint32_t> down_;  // keys pressed and not yet released (final byte, number)
  uint32_t heldKeyEvents_ = 0;
};

// "F5", "Shift-F5", "Alt-X", "Ctrl-Right", "a", "Ctrl-A", "Esc", "Char 130"
// ...: the name of a key code as the editor sees it (modifiers are not part
// of the code). ASCII only, so it can be shown anywhere.
std::string KeyCodeName(const KeyEvent& key);
// "LShift RShift Ctrl Alt" for the modifier bits set, followed by
// "ScrollLock NumLock CapsLock" for lock bits; "-" for none.
std::string ModifierNames(uint8_t modifiers);
