// The keys terminals send and the codes the PC gives for them: the table of
// legacy escape sequences (rows with modifier templates, looked up as
// complete / partial / none), and the choice of PC key code for a key with
// the Shift, Ctrl and Alt state that came with it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/machine.h"

enum class TermKey : uint8_t {
  None,
  Char,  // a character: KeyItem::ch
  Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Tab, Enter, Backspace, Esc,
};

// A key before its PC code is chosen. mods are keyboard flag bits
// (kLeftShift/kRightShift, kCtrl, kAlt).
struct KeyItem {
  TermKey key = TermKey::None;
  char32_t ch = 0;    // the character typed (TermKey::Char)
  char32_t base = 0;  // the unshifted key it was typed on, for Ctrl and Alt codes
  uint8_t mods = 0;
};

inline KeyItem CharItem(char32_t ch, uint8_t mods = 0, char32_t base = 0) {
  return KeyItem{TermKey::Char, ch, base ? base : ch, mods};
}
inline KeyItem NamedItem(TermKey key, uint8_t mods = 0) { return KeyItem{key, 0, 0, mods}; }

// The PC key code: Alt's code when Alt is held and the key has one, else
// Ctrl's, else Shift's, else the plain key; the modifier bits always travel
// with it. False when the PC has no code for it (Ctrl-2, a character outside
// code page 437).
bool ResolveKey(const KeyItem& item, KeyEvent* out);

enum class MatchStatus { None, Partial, Complete };

struct TableMatch {
  MatchStatus status = MatchStatus::None;
  size_t length = 0;
  KeyItem item;        // with the modifiers the sequence itself implies
  int modParam = -1;   // the modifier parameter minus one (xterm/kitty bits), -1 when absent
  int event = 1;       // kitty event type: 1 press, 2 repeat, 3 release
};

// Looks s (starting with ESC) up in the table of legacy sequences.
TableMatch MatchKeyTable(std::string_view s);
