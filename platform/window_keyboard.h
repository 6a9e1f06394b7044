// The PC keyboard from SDL's key events. A window sees every key go down
// and up, so the keyboard flag bytes (0040:0017/18) hold the live state, as
// on a PC: Alt pressed and released alone, Shift with Caps Lock, the three
// lock keys (their states kept here, the machine's own, taken from the
// desktop only at the start and when the window gets the keyboard back),
// SysReq (Alt-Print Screen) held, the keypad with Num Lock, and Alt with
// keypad digits typing a character code on release.
//
// What a key types comes from the desktop's text input, so a keyboard
// layout's letters (å, ö, é) arrive as their code page 437 characters; a
// key with Ctrl or Alt, and the keys that are not characters, take their
// PC code from the key itself (the layout's letter, or the US letter at that
// place where the layout has no Latin one). A right Alt key that types a
// character of its own (AltGr) types it; one that types the key's plain
// letter is Alt.
#pragma once
#include <cstdint>

#include "platform/sdl_library.h"

class WindowKeyboard {
 public:
  // What an event changed that the program should see before the next one.
  enum class Effect { None, Flags, Key };

  // The library names the keys for the key viewer; may be null.
  explicit WindowKeyboard(const SdlLibrary* sdl = nullptr) : sdl_(sdl) {}

  // One SDL_KEYDOWN, SDL_KEYUP or SDL_TEXTINPUT: keys go into the BIOS
  // buffer, key states into the flag bytes.
  Effect Handle(const SDL_Event& e);
  // Called before a poll takes the next event: what the last one left to
  // do once the program has seen its key (Alt let go after an Alt-keypad
  // code), or a key that waited for its text and got none.
  Effect Settle();
  // The window lost the keyboard: keys held are let go.
  void ReleaseAll();
  // Num Lock and Caps Lock as the desktop has them (SDL's KMOD_NUM, KMOD_CAPS).
  void TakeLocks(uint16_t sdlMods);

 private:
  Effect KeyDown(const SDL_KeyboardEvent& k);
  Effect KeyUp(const SDL_KeyboardEvent& k);
  Effect Text(const char* utf8);
  Effect DeliverPending();
  void Reconcile(uint16_t sdlMods);
  uint8_t HeldBits() const;
  void UpdateHeld();

  const SdlLibrary* sdl_;
  uint8_t sides_ = 0;        // which of the left/right Shift, Ctrl and Alt keys are down
  uint8_t heldShown_ = 0;    // the held bits last put into 0040:0017
  bool swallowText_ = false; // the last key down typed its own code: its text is not typed again
  int altCode_ = -1;         // Alt + keypad digits so far; -1 when none
  bool releaseLater_ = false;  // Alt went up after an Alt-keypad code: shown at the next Settle
  // A character key with the right Alt, waiting to see what it types.
  bool pending_ = false;
  uint16_t pendingScancode_ = 0;
  char32_t pendingBase_ = 0;
  uint8_t pendingMods_ = 0;
};
