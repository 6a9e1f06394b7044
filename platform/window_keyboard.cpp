#include "platform/window_keyboard.h"

#include <string>

#include "platform/bios.h"
#include "platform/cp437.h"
#include "platform/key_table.h"
#include "platform/machine.h"

namespace {

constexpr uint8_t kLShiftDown = 0x01, kRShiftDown = 0x02, kLCtrlDown = 0x04, kRCtrlDown = 0x08, kLAltDown = 0x10,
                  kRAltDown = 0x20;
constexpr uint8_t kShift = kLeftShift | kRightShift;

uint8_t SideOf(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_LSHIFT: return kLShiftDown;
    case SDL_SCANCODE_RSHIFT: return kRShiftDown;
    case SDL_SCANCODE_LCTRL: return kLCtrlDown;
    case SDL_SCANCODE_RCTRL: return kRCtrlDown;
    case SDL_SCANCODE_LALT: return kLAltDown;
    case SDL_SCANCODE_RALT: return kRAltDown;
    default: return 0;
  }
}

// The keys that are not characters.
TermKey NamedKey(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_UP: return TermKey::Up;
    case SDL_SCANCODE_DOWN: return TermKey::Down;
    case SDL_SCANCODE_LEFT: return TermKey::Left;
    case SDL_SCANCODE_RIGHT: return TermKey::Right;
    case SDL_SCANCODE_HOME: return TermKey::Home;
    case SDL_SCANCODE_END: return TermKey::End;
    case SDL_SCANCODE_PAGEUP: return TermKey::PgUp;
    case SDL_SCANCODE_PAGEDOWN: return TermKey::PgDn;
    case SDL_SCANCODE_INSERT: return TermKey::Ins;
    case SDL_SCANCODE_DELETE: return TermKey::Del;
    case SDL_SCANCODE_TAB: return TermKey::Tab;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_RETURN2: return TermKey::Enter;
    case SDL_SCANCODE_BACKSPACE: return TermKey::Backspace;
    case SDL_SCANCODE_ESCAPE: return TermKey::Esc;
    default: break;
  }
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<TermKey>(static_cast<int>(TermKey::F1) + (sc - SDL_SCANCODE_F1));
  return TermKey::None;
}

// The keypad: the digit or sign it types, and the key it is with Num Lock
// off (None: keypad 5 and the signs, which are the same either way).
struct KeypadKey {
  char ch;
  TermKey nav;
};

bool Keypad(SDL_Scancode sc, KeypadKey* k) {
  static constexpr TermKey kNav[10] = {TermKey::Ins,  TermKey::End,  TermKey::Down,  TermKey::PgDn, TermKey::Left,
                                       TermKey::None, TermKey::Right, TermKey::Home, TermKey::Up,   TermKey::PgUp};
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) {
    const int d = sc - SDL_SCANCODE_KP_1 + 1;
    *k = {static_cast<char>('0' + d), kNav[d]};
    return true;
  }
  switch (sc) {
    case SDL_SCANCODE_KP_0: *k = {'0', TermKey::Ins}; return true;
    case SDL_SCANCODE_KP_PERIOD: *k = {'.', TermKey::Del}; return true;
    case SDL_SCANCODE_KP_DIVIDE: *k = {'/', TermKey::None}; return true;
    case SDL_SCANCODE_KP_MULTIPLY: *k = {'*', TermKey::None}; return true;
    case SDL_SCANCODE_KP_MINUS: *k = {'-', TermKey::None}; return true;
    case SDL_SCANCODE_KP_PLUS: *k = {'+', TermKey::None}; return true;
    case SDL_SCANCODE_KP_EQUALS: *k = {'=', TermKey::None}; return true;
    case SDL_SCANCODE_KP_COMMA: *k = {',', TermKey::None}; return true;
    case SDL_SCANCODE_KP_ENTER: *k = {'\r', TermKey::Enter}; return true;
    default: return false;
  }
}

bool KeypadDigit(SDL_Scancode sc) {
  return (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) || sc == SDL_SCANCODE_KP_0;
}

// The character of the key at that place on a US keyboard.
char32_t UsKey(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return U'a' + (sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return U'1' + (sc - SDL_SCANCODE_1);
  switch (sc) {
    case SDL_SCANCODE_0: return U'0';
    case SDL_SCANCODE_SPACE: return U' ';
    case SDL_SCANCODE_MINUS: return U'-';
    case SDL_SCANCODE_EQUALS: return U'=';
    case SDL_SCANCODE_LEFTBRACKET: return U'[';
    case SDL_SCANCODE_RIGHTBRACKET: return U']';
    case SDL_SCANCODE_BACKSLASH: case SDL_SCANCODE_NONUSHASH: return U'\\';
    case SDL_SCANCODE_SEMICOLON: return U';';
    case SDL_SCANCODE_APOSTROPHE: return U'\'';
    case SDL_SCANCODE_GRAVE: return U'`';
    case SDL_SCANCODE_COMMA: return U',';
    case SDL_SCANCODE_PERIOD: return U'.';
    case SDL_SCANCODE_SLASH: return U'/';
    default: return 0;
  }
}

// The character a key with Ctrl or Alt stands for: the layout's letter
// where it is one, the digit of the digit row whatever the layout puts
// there, else the US key at that place.
char32_t BaseChar(const SDL_Keysym& k) {
  const bool digitRow = k.scancode >= SDL_SCANCODE_1 && k.scancode <= SDL_SCANCODE_0;
  if (!digitRow && k.sym >= 0x20 && k.sym < 0x7F) return static_cast<char32_t>(k.sym);
  return UsKey(k.scancode);
}

// The code points of UTF-8 text; a malformed byte is skipped.
std::u32string DecodeUtf8(const char* s) {
  std::u32string out;
  while (*s) {
    const auto b = static_cast<uint8_t>(*s);
    int n = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (n < 0) {
      ++s;
      continue;
    }
    char32_t ch = n == 0 ? b : b & (0x3F >> n);
    ++s;
    bool ok = true;
    for (int i = 0; i < n; ++i, ++s) {
      const auto c = static_cast<uint8_t>(*s);
      if ((c & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      ch = (ch << 6) | (c & 0x3F);
    }
    if (ok) out.push_back(ch);
  }
  return out;
}

}  // namespace

uint8_t WindowKeyboard::HeldBits() const {
  uint8_t held = 0;
  if (sides_ & kLShiftDown) held |= kLeftShift;
  if (sides_ & kRShiftDown) held |= kRightShift;
  if (sides_ & (kLCtrlDown | kRCtrlDown)) held |= kCtrl;
  if (sides_ & (kLAltDown | kRAltDown)) held |= kAlt;
  return held;
}

void WindowKeyboard::UpdateHeld() {
  heldShown_ = HeldBits();
  SetHeldModifiers(heldShown_);
}

// A key let go while the window did not see it (it had lost the keyboard)
// shows in the next event's modifier state: up on both sides.
void WindowKeyboard::Reconcile(uint16_t sdlMods) {
  struct Pair {
    uint16_t left, right;
    uint8_t leftDown, rightDown;
  };
  for (Pair p : {Pair{KMOD_LSHIFT, KMOD_RSHIFT, kLShiftDown, kRShiftDown}, Pair{KMOD_LCTRL, KMOD_RCTRL, kLCtrlDown, kRCtrlDown},
                 Pair{KMOD_LALT, KMOD_RALT, kLAltDown, kRAltDown}}) {
    if (!(sdlMods & p.left)) sides_ = static_cast<uint8_t>(sides_ & ~p.leftDown);
    if (!(sdlMods & p.right)) sides_ = static_cast<uint8_t>(sides_ & ~p.rightDown);
  }
}

void WindowKeyboard::ReleaseAll() {
  sides_ = 0;
  heldShown_ = 0;
  altCode_ = -1;
  releaseLater_ = false;
  pending_ = false;
  ReleaseHeldKeys();
  SetKeyboardFlags2(0, kSysReqHeld);
}

void WindowKeyboard::TakeLocks(uint16_t sdlMods) {
  SetLockKeys(static_cast<uint8_t>(((sdlMods & KMOD_NUM) ? kNumLock : 0) | ((sdlMods & KMOD_CAPS) ? kCapsLock : 0)),
              kNumLock | kCapsLock);
}

WindowKeyboard::Effect WindowKeyboard::Settle() {
  Effect effect = Effect::None;
  if (pending_) effect = DeliverPending();
  if (releaseLater_) {
    releaseLater_ = false;
    UpdateHeld();
    if (effect == Effect::None) effect = Effect::Flags;
  }
  return effect;
}

// The right-Alt key typed nothing of its own: it is Alt.
WindowKeyboard::Effect WindowKeyboard::DeliverPending() {
  pending_ = false;
  KeyEvent key;
  if (!ResolveKey(CharItem(pendingBase_, pendingMods_, pendingBase_), &key)) return Effect::None;
  const char* name = sdl_ ? sdl_->SDL_GetScancodeName(static_cast<SDL_Scancode>(pendingScancode_)) : "";
  DeliverKey(key, name);
  swallowText_ = true;
  return Effect::Key;
}

WindowKeyboard::Effect WindowKeyboard::Handle(const SDL_Event& e) {
  Effect before = Effect::None;
  if (pending_ && e.type != SDL_TEXTINPUT) before = DeliverPending();
  Effect now = Effect::None;
  switch (e.type) {
    case SDL_KEYDOWN: now = KeyDown(e.key); break;
    case SDL_KEYUP: now = KeyUp(e.key); break;
    case SDL_TEXTINPUT: now = Text(e.text.text); break;
    default: break;
  }
  return before == Effect::Key || now == Effect::Key ? Effect::Key : (before == Effect::Flags ? before : now);
}

WindowKeyboard::Effect WindowKeyboard::KeyDown(const SDL_KeyboardEvent& k) {
  const SDL_Scancode sc = k.keysym.scancode;
  const bool repeat = k.repeat != 0;
  if (const uint8_t side = SideOf(sc)) {
    if (repeat) return Effect::None;
    sides_ |= side;
    UpdateHeld();
    return Effect::Flags;
  }
  Reconcile(k.keysym.mod);
  if (HeldBits() != heldShown_) UpdateHeld();
  switch (sc) {
    case SDL_SCANCODE_CAPSLOCK:
      if (repeat) return Effect::None;
      SetLockKeys(gBios.locks ^ kCapsLock, kCapsLock);
      SetKeyboardFlags2(kCapsKeyHeld, kCapsKeyHeld);
      return Effect::Flags;
    case SDL_SCANCODE_NUMLOCKCLEAR:
      if (repeat) return Effect::None;
      SetLockKeys(gBios.locks ^ kNumLock, kNumLock);
      return Effect::Flags;
    case SDL_SCANCODE_SCROLLLOCK:
      if (repeat) return Effect::None;
      SetLockKeys(gBios.locks ^ kScrollLock, kScrollLock);
      return Effect::Flags;
    case SDL_SCANCODE_SYSREQ:
    case SDL_SCANCODE_PRINTSCREEN:
      // SysReq is Alt with Print Screen on the PC's keyboard.
      if (sc == SDL_SCANCODE_PRINTSCREEN && !(HeldBits() & kAlt)) return Effect::None;
      SetKeyboardFlags2(kSysReqHeld, kSysReqHeld);
      return Effect::Flags;
    default: break;
  }
  const uint8_t mods = HeldBits();
  const char* name = sdl_ ? sdl_->SDL_GetScancodeName(sc) : "";
  KeyEvent key;
  KeypadKey pad;
  if (Keypad(sc, &pad)) {
    swallowText_ = true;  // the desktop's Num Lock may differ from ours: its text is not ours
    if (KeypadDigit(sc) && (mods & kAlt) && !(mods & kCtrl)) {
      altCode_ = ((altCode_ < 0 ? 0 : altCode_) * 10 + (pad.ch - '0')) % 1000;
      return Effect::None;
    }
    const bool digits = ((gBios.locks & kNumLock) != 0) != ((mods & kShift) != 0);
    KeyItem item = pad.nav == TermKey::Enter || (pad.nav != TermKey::None && !digits) ? NamedItem(pad.nav, mods)
                                                                                      : CharItem(static_cast<char32_t>(pad.ch), mods);
    // Keypad 5 without Num Lock has no second meaning: it types 5, as in a terminal.
    if (!ResolveKey(item, &key)) return Effect::None;
    DeliverKey(key, name);
    return Effect::Key;
  }
  const TermKey named = NamedKey(sc);
  if (named != TermKey::None) {
    swallowText_ = true;
    if (!ResolveKey(NamedItem(named, mods), &key)) return Effect::None;
    DeliverKey(key, name);
    return Effect::Key;
  }
  const char32_t base = BaseChar(k.keysym);
  if ((mods & (kCtrl | kAlt)) && base != 0) {
    if ((sides_ & kRAltDown) && !(sides_ & (kLAltDown | kLCtrlDown | kRCtrlDown))) {
      // AltGr or Alt: the text that follows tells.
      pending_ = true;
      pendingScancode_ = static_cast<uint16_t>(sc);
      pendingBase_ = base;
      pendingMods_ = mods;
      swallowText_ = false;
      return Effect::None;
    }
    swallowText_ = true;
    if (!ResolveKey(CharItem(base, mods, base), &key)) return Effect::None;
    DeliverKey(key, name);
    return Effect::Key;
  }
  // A character key: what it types comes as text.
  swallowText_ = false;
  return Effect::None;
}

WindowKeyboard::Effect WindowKeyboard::KeyUp(const SDL_KeyboardEvent& k) {
  const SDL_Scancode sc = k.keysym.scancode;
  if (const uint8_t side = SideOf(sc)) {
    sides_ = static_cast<uint8_t>(sides_ & ~side);
    if (altCode_ >= 0 && !(sides_ & (kLAltDown | kRAltDown))) {
      // Alt with keypad digits types the code when Alt is let go; the
      // program reads the character before it sees Alt go up, so that a
      // lone Alt's shortcut does not fire.
      const int code = altCode_ % 256;
      altCode_ = -1;
      if (code != 0) {
        DeliverKey(PlainKey(static_cast<uint8_t>(code), HeldBits() | kAlt), "Alt + keypad");
        releaseLater_ = true;
        return Effect::Key;
      }
    }
    UpdateHeld();
    return Effect::Flags;
  }
  switch (sc) {
    case SDL_SCANCODE_CAPSLOCK: SetKeyboardFlags2(0, kCapsKeyHeld); return Effect::Flags;
    case SDL_SCANCODE_SYSREQ:
    case SDL_SCANCODE_PRINTSCREEN:
      if (!(KeyboardFlags2() & kSysReqHeld)) return Effect::None;
      SetKeyboardFlags2(0, kSysReqHeld);
      return Effect::Flags;
    default: return Effect::None;
  }
}

WindowKeyboard::Effect WindowKeyboard::Text(const char* utf8) {
  const std::u32string text = DecodeUtf8(utf8);
  uint8_t mods = HeldBits();
  if (pending_) {
    pending_ = false;
    const char32_t base = pendingBase_;
    const bool plainLetter = text.size() == 1 && (text[0] == base || (base >= 'a' && base <= 'z' && text[0] == base - 32));
    if (plainLetter || text.empty()) {
      pending_ = true;
      return DeliverPending();
    }
    mods = static_cast<uint8_t>(pendingMods_ & ~kAlt);  // AltGr's character, not an Alt key
  } else if (swallowText_ || altCode_ >= 0) {
    swallowText_ = false;
    return Effect::None;
  }
  Effect effect = Effect::None;
  for (char32_t ch : text) {
    const int code = UnicodeToCp437(ch);
    if (code < 0x20 || code > 0xFF) continue;  // controls come as keys; no PC code for the rest
    DeliverKey(PlainKey(static_cast<uint8_t>(code), mods), utf8);
    effect = Effect::Key;
  }
  return effect;
}
