// The PC keyboard from SDL's events: the key codes, the live flag bytes,
// the lock keys, the keypad, Alt with keypad digits, AltGr, and text from
// other keyboard layouts.
#include "platform/window_keyboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "tests/support/machine_fixture.h"

namespace {

// Builds a key event; repeat marks a key the system repeats while it is held.
SDL_Event Key(bool down, SDL_Scancode sc, SDL_Keycode sym, uint16_t mod = 0, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}
SDL_Event Down(SDL_Scancode sc, SDL_Keycode sym, uint16_t mod = 0) { return Key(true, sc, sym, mod); }
SDL_Event Up(SDL_Scancode sc, SDL_Keycode sym, uint16_t mod = 0) { return Key(false, sc, sym, mod); }
SDL_Event TextEvent(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Copies at most one byte less than the buffer holds, and the zeroed event keeps the last byte
  // NUL, so the text is always terminated.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

// Each modifier press carries its own bit in mod, as SDL reports a modifier that has just gone
// down; the releases carry none.
const SDL_Event kLAltDown = Down(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
const SDL_Event kLAltUp = Up(SDL_SCANCODE_LALT, SDLK_LALT);
const SDL_Event kRAltDown = Down(SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT);
const SDL_Event kShiftDown = Down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT);
const SDL_Event kShiftUp = Up(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
const SDL_Event kCtrlDown = Down(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL);

class WindowKeyboardTest : public MachineTest {
 protected:
  // The key buffer's bytes after the events.
  std::vector<int> Feed(std::initializer_list<SDL_Event> events) {
    // Settle runs after the last event, so anything still held back (the right Alt waiting for
    // text, or Alt-keypad digits) is decided before the buffer is read.
    for (const SDL_Event& e : events) keyboard.Handle(e);
    keyboard.Settle();
    std::vector<int> bytes(gMachine.keyBytes.begin(), gMachine.keyBytes.end());
    return bytes;
  }
  WindowKeyboard keyboard;
};

TEST_F(WindowKeyboardTest, TypesThePcCodesOfKeysWithTheirModifiers) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<int> bytes;
  };
  const uint16_t shift = KMOD_LSHIFT, ctrl = KMOD_LCTRL, alt = KMOD_LALT;
  // A PC extended key is two bytes, a zero and then its scan code; plain and control characters
  // are one byte, such as Ctrl-A as 1, Ctrl-Enter as 10 and Ctrl-Backspace as 127. An Alt letter
  // follows the key symbol ('a' on the Q key is Alt-A), but '&' on the 1 key is Alt-1 and a
  // non-Latin symbol on the A key is Ctrl-A. Text becomes the PC character codes: å is 0x86, é
  // 0x82 and ö 0x94, while the euro sign has no code and types nothing.
  const std::vector<Case> cases = {
      {"a letter", {Down(SDL_SCANCODE_A, 'a'), TextEvent("a")}, {'a'}},
      {"Shift-Space types a space with Shift", {kShiftDown, Down(SDL_SCANCODE_SPACE, ' ', shift), TextEvent(" ")}, {' '}},
      {"Ctrl-A", {kCtrlDown, Down(SDL_SCANCODE_A, 'a', ctrl)}, {1}},
      {"Ctrl-Enter", {kCtrlDown, Down(SDL_SCANCODE_RETURN, SDLK_RETURN, ctrl)}, {10}},
      {"Ctrl-Backspace", {kCtrlDown, Down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, ctrl)}, {127}},
      {"Shift-Esc", {kShiftDown, Down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, shift)}, {27}},
      {"Shift-Backspace", {kShiftDown, Down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, shift)}, {8}},
      {"Shift-Tab", {kShiftDown, Down(SDL_SCANCODE_TAB, SDLK_TAB, shift)}, {0, scan::ShiftTab}},
      {"Alt-X, and its text is not typed again", {kLAltDown, Down(SDL_SCANCODE_X, 'x', alt), TextEvent("x")}, {0, scan::AltX}},
      {"Alt-1", {kLAltDown, Down(SDL_SCANCODE_1, '1', alt)}, {0, scan::Alt1}},
      {"Alt-Backspace (a step back)", {kLAltDown, Down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, alt)}, {0, scan::AltBackspace}},
      {"Alt-= (a step forward)", {kLAltDown, Down(SDL_SCANCODE_EQUALS, '=', alt)}, {0, scan::AltEquals}},
      {"Ctrl-Alt-Y is Alt-Y", {kCtrlDown, kLAltDown, Down(SDL_SCANCODE_Y, 'y', ctrl | alt)}, {0, scan::AltY}},
      {"Shift-F5", {kShiftDown, Down(SDL_SCANCODE_F5, SDLK_F5, shift)}, {0, scan::ShiftF1 + 4}},
      {"Alt-F12", {kLAltDown, Down(SDL_SCANCODE_F12, SDLK_F12, alt)}, {0, scan::AltF12}},
      {"Ctrl-PgUp", {kCtrlDown, Down(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, ctrl)}, {0, scan::CtrlPgUp}},
      {"a repeated arrow", {Down(SDL_SCANCODE_LEFT, SDLK_LEFT), Key(true, SDL_SCANCODE_LEFT, SDLK_LEFT, 0, true)},
       {0, scan::Left, 0, scan::Left}},
      {"AZERTY's A key with Alt is Alt-A", {kLAltDown, Down(SDL_SCANCODE_Q, 'a', alt)}, {0, scan::AltA}},
      {"AZERTY's digit row with Alt is Alt-1", {kLAltDown, Down(SDL_SCANCODE_1, '&', alt)}, {0, scan::Alt1}},
      {"a Cyrillic layout's key with Ctrl is Ctrl-A", {kCtrlDown, Down(SDL_SCANCODE_A, 0x0444, ctrl)}, {1}},
      {"a Swedish layout's å", {Down(SDL_SCANCODE_LEFTBRACKET, 0xE5), TextEvent("\xC3\xA5")}, {0x86}},
      {"é and ö", {TextEvent("\xC3\xA9\xC3\xB6")}, {0x82, 0x94}},
      {"a character with no PC code types nothing", {TextEvent("\xE2\x82\xAC")}, {}},
      {"the keypad's Enter", {Down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)}, {13}},
      {"the keypad's 8 with Num Lock on, and its text not again", {Down(SDL_SCANCODE_KP_8, SDLK_KP_8), TextEvent("8")}, {'8'}},
      {"Shift turns the keypad's 8 into Up", {kShiftDown, Down(SDL_SCANCODE_KP_8, SDLK_KP_8, shift)}, {0, scan::Up}},
      {"Alt-Enter is the PC's key", {kLAltDown, Down(SDL_SCANCODE_RETURN, SDLK_RETURN, alt)}, {0, scan::AltEnter}},
  };
  for (const Case& c : cases) {
    // Each case starts from reset machine units and a new keyboard, so modifiers held or bytes
    // typed in one case cannot show in the next.
    ResetMachineUnits();
    keyboard = WindowKeyboard();
    for (const SDL_Event& e : c.events) keyboard.Handle(e);
    keyboard.Settle();
    EXPECT_EQ(std::vector<int>(gMachine.keyBytes.begin(), gMachine.keyBytes.end()), c.bytes) << c.what;
  }
}

TEST_F(WindowKeyboardTest, KeysCarryTheModifiersHeldWithThem) {
  Feed({kShiftDown, Down(SDL_SCANCODE_SPACE, ' ', KMOD_LSHIFT), TextEvent(" "), kShiftUp});
  // gMachine.keyModifiers has one entry per typed key, here the Shift held with the space.
  ASSERT_EQ(gMachine.keyModifiers.size(), 1u);
  EXPECT_EQ(gMachine.keyModifiers[0], kLeftShift);
  EXPECT_EQ(gBios.heldModifiers, 0);  // let go again
}

TEST_F(WindowKeyboardTest, AltAloneIsSeenGoingDownAndUp) {
  // Handle reports what an event did; a modifier alone changes only the flag bytes and types
  // nothing.
  EXPECT_EQ(keyboard.Handle(kLAltDown), WindowKeyboard::Effect::Flags);
  EXPECT_EQ(KeyboardFlags() & kAlt, kAlt);
  EXPECT_EQ(keyboard.Handle(kLAltUp), WindowKeyboard::Effect::Flags);
  EXPECT_EQ(KeyboardFlags() & kAlt, 0);
  EXPECT_TRUE(gMachine.keyBytes.empty());
  // A held key's repeats change nothing.
  keyboard.Handle(kShiftDown);
  // A repeat of a key already down reports None and leaves the flags as they were.
  EXPECT_EQ(keyboard.Handle(Key(true, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, true)), WindowKeyboard::Effect::None);
  EXPECT_EQ(KeyboardFlags() & kModifierBits, kLeftShift);
}

TEST_F(WindowKeyboardTest, TheLockKeysAreTheMachinesOwn) {
  const uint8_t locks = gBios.locks;
  Feed({Down(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK), Up(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK)});
  // One press and release of Scroll Lock flips its bit once, compared with the saved state by XOR.
  EXPECT_EQ(gBios.locks, locks ^ kScrollLock);
  Feed({Down(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR)});
  EXPECT_EQ(gBios.locks & kNumLock, (locks ^ kNumLock) & kNumLock);
  // Caps Lock switches, and is seen held while down (Shift + Caps Lock).
  keyboard.Handle(Down(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK));
  EXPECT_TRUE(gBios.locks & kCapsLock);
  EXPECT_TRUE(KeyboardFlags2() & kCapsKeyHeld);
  // Before the repeat, the first press has already turned Caps Lock on and marks the key as held
  // in KeyboardFlags2.
  keyboard.Handle(Key(true, SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 0, true));  // repeat: no second switch
  EXPECT_TRUE(gBios.locks & kCapsLock);
  keyboard.Handle(Up(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK));
  EXPECT_FALSE(KeyboardFlags2() & kCapsKeyHeld);
  // The desktop's states are taken when asked.
  keyboard.TakeLocks(KMOD_CAPS);
  EXPECT_EQ(gBios.locks & (kNumLock | kCapsLock), kCapsLock);
}

TEST_F(WindowKeyboardTest, TheKeypadFollowsNumLock) {
  // After this call, keypad 8 gives the Up arrow's extended code. Keypad 5 and keypad plus still
  // type their characters.
  SetLockKeys(0, kNumLock);
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_KP_8, SDLK_KP_8)}), (std::vector<int>{0, scan::Up}));
  ClearKeyBuffer();
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_KP_5, SDLK_KP_5)}), std::vector<int>{'5'}) << "keypad 5 has no second meaning";
  ClearKeyBuffer();
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS)}), (std::vector<int>{'+'}));
}

TEST_F(WindowKeyboardTest, AltWithKeypadDigitsTypesTheCodeOnRelease) {
  // Alt with keypad 1, 3 and 0 types nothing yet; the decimal code 130 is typed only when Alt is
  // released.
  Feed({kLAltDown, Down(SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_LALT), Down(SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_LALT),
        Down(SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_LALT)});
  EXPECT_TRUE(gMachine.keyBytes.empty());
  // Releasing Alt reports Key, not Flags, because it delivers the collected code.
  EXPECT_EQ(keyboard.Handle(kLAltUp), WindowKeyboard::Effect::Key);
  EXPECT_EQ(std::vector<int>(gMachine.keyBytes.begin(), gMachine.keyBytes.end()), std::vector<int>{130});
  // Alt is seen let go only after the program had the character, so that
  // it is not Alt pressed alone.
  EXPECT_TRUE(KeyboardFlags() & kAlt);
  // Only Settle lets Alt go, and it reports Flags.
  EXPECT_EQ(keyboard.Settle(), WindowKeyboard::Effect::Flags);
  EXPECT_FALSE(KeyboardFlags() & kAlt);
}

TEST_F(WindowKeyboardTest, RightAltTypesAltGrCharactersAndIsAltOtherwise) {
  // A German layout: AltGr-Q types @.
  EXPECT_EQ(Feed({kRAltDown, Down(SDL_SCANCODE_Q, 'q', KMOD_RALT), TextEvent("@")}), std::vector<int>{'@'});
  EXPECT_EQ(gMachine.keyModifiers[0] & kAlt, 0) << "AltGr's character is no Alt key";
  ClearKeyBuffer();
  // A US layout: the right Alt is Alt.
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_X, 'x', KMOD_RALT), TextEvent("x")}), (std::vector<int>{0, scan::AltX}));
  ClearKeyBuffer();
  // No text at all: Alt, once nothing more came.
  keyboard.Handle(Down(SDL_SCANCODE_X, 'x', KMOD_RALT));
  EXPECT_TRUE(gMachine.keyBytes.empty());
  EXPECT_EQ(keyboard.Settle(), WindowKeyboard::Effect::Key);
  EXPECT_EQ(std::vector<int>(gMachine.keyBytes.begin(), gMachine.keyBytes.end()), (std::vector<int>{0, scan::AltX}));
}

TEST_F(WindowKeyboardTest, SysReqIsHeldWhileAltPrintScreenIsDown) {
  keyboard.Handle(kLAltDown);
  keyboard.Handle(Down(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_LALT));
  // SysReq is held only while Print Screen is down with Alt, and it goes when Print Screen is
  // released.
  EXPECT_TRUE(KeyboardFlags2() & kSysReqHeld);
  keyboard.Handle(Up(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_LALT));
  EXPECT_FALSE(KeyboardFlags2() & kSysReqHeld);
  keyboard.Handle(kLAltUp);
  keyboard.Handle(Down(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN));
  EXPECT_FALSE(KeyboardFlags2() & kSysReqHeld) << "Print Screen alone is not SysReq";
}

TEST_F(WindowKeyboardTest, KeysLetGoUnseenAreReleased) {
  keyboard.Handle(kShiftDown);
  keyboard.Handle(kCtrlDown);
  // The window lost the keyboard: nothing is held any more.
  keyboard.ReleaseAll();
  EXPECT_EQ(KeyboardFlags() & kModifierBits, 0);
  // A release missed otherwise shows in the next key's modifier state.
  keyboard.Handle(kShiftDown);
  // The B key arrives with mod 0, so the Shift from the press before is taken as released: both
  // the flags and the modifier stored with 'b' are 0.
  Feed({Down(SDL_SCANCODE_B, 'b', 0), TextEvent("b")});
  EXPECT_EQ(KeyboardFlags() & kModifierBits, 0);
  EXPECT_EQ(gMachine.keyModifiers.back(), 0);
}

}  // namespace
