// The kitty keyboard protocol as kitty sends it with the flags the terminal
// backend asks for (disambiguate, event types, all keys, text), and with
// disambiguate alone.
#include <gtest/gtest.h>

#include "platform/key_decoder.h"
#include "tests/support/decoder_trace.h"

namespace {

using namespace std::string_literals;

// Expected traces list results separated by semicolons: a plain code, or a pair such as 0,45 for
// an extended key, each followed by the modifiers it carries, and an empty string for no result.
// When the event has a text field, that field decides the character. Otherwise a shifted base key
// is made, so 97 with Shift gives 65 and 49 gives 33. The modifier field is 1 plus its bits: 65 is
// Caps Lock alone and turns a into 65, while 66 adds Shift and turns it back to 97. Releases give
// nothing, and text with no code page 437 character is dropped.
TEST(KittyKeysTest, KeysInCsiUForm) {
  CheckDecoderCases(
      {
          {"Esc", "\x1b[27u", "27"},
          {"Shift-Esc", "\x1b[27;2u", "27 LShift"},
          {"Alt-Esc", "\x1b[27;3u", "0,1 Alt"},
          {"Enter", "\x1b[13u", "13"},
          {"Ctrl-Enter", "\x1b[13;5u", "10 Ctrl"},
          {"Alt-Enter", "\x1b[13;3u", "0,28 Alt"},
          {"Tab", "\x1b[9u", "9"},
          {"Shift-Tab", "\x1b[9;2u", "0,15 LShift"},
          {"Ctrl-Tab", "\x1b[9;5u", "0,148 Ctrl"},
          {"Backspace", "\x1b[127u", "8"},
          {"Shift-Backspace", "\x1b[127;2u", "8 LShift"},
          {"Ctrl-Backspace", "\x1b[127;5u", "127 Ctrl"},
          {"Alt-Backspace", "\x1b[127;3u", "0,14 Alt"},
          {"Space with text", "\x1b[32;;32u", "32"},
          {"Shift-Space", "\x1b[32;2;32u", "32 LShift"},
          {"Ctrl-Space", "\x1b[32;5u", "32 Ctrl"},
          {"a with text", "\x1b[97;;97u", "97"},
          {"a without text", "\x1b[97u", "97"},
          {"Shift-a with text", "\x1b[97;2;65u", "65 LShift"},
          {"Shift-a without text", "\x1b[97;2u", "65 LShift"},
          {"Shift-1 without text", "\x1b[49;2u", "33 LShift"},
          {"Shift-a with shifted key", "\x1b[97:65;2u", "65 LShift"},
          {"Caps Lock a without text", "\x1b[97;65u", "65"},
          {"Caps Lock Shift-a", "\x1b[97;66u", "97 LShift"},
          {"Ctrl-a", "\x1b[97;5u", "1 Ctrl"},
          {"Ctrl-Shift-a", "\x1b[97;6u", "1 LShift Ctrl"},
          {"Alt-x", "\x1b[120;3u", "0,45 Alt"},
          {"Ctrl-Alt-y", "\x1b[121;7u", "0,21 Ctrl Alt"},
          {"Alt-1", "\x1b[49;3u", "0,120 Alt"},
          {"Alt-Shift-a", "\x1b[97;4u", "0,30 LShift Alt"},
          {"repeat acts as a press", "\x1b[97;5:2u", "1 Ctrl"},
          {"release gives nothing", "\x1b[97;5:3u", ""},
          {"release of a plain key", "\x1b[97;1:3;97u", ""},
          {"e acute", "\x1b[233;;233u", "130"},
          {"text without a key", "\x1b[0;;233:97u", "130; 97"},
          {"text outside the code page", "\x1b[0;;8364u", ""},
          {"Ctrl on a Cyrillic layout", "\x1b[1089::99;5u", "3 Ctrl"},
          {"Cyrillic letter typed", "\x1b[1089;;1089u", ""},
          {"Super alone adds nothing", "\x1b[97;9u", "97"},
      },
      true, true);
}

// Functional keys keep their legacy CSI letters and ~ numbers, with modifier and event fields
// added. Keypad keys use private-use codes and depend on Num Lock (bit 128, so the field is 129).
// With Num Lock on, keypad 1 types 49. With it off, or with Shift added, keypad 1 acts as End
// (0,79), as on a PC. Keypad 5 gives 53 either way. Keys the PC keyboard lacks, such as F13 or
// media keys, give nothing.
TEST(KittyKeysTest, FunctionalAndKeypadKeys) {
  CheckDecoderCases(
      {
          {"Right", "\x1b[C", "0,77"},
          {"Ctrl-Right", "\x1b[1;5C", "0,116 Ctrl"},
          {"Ctrl-Right released", "\x1b[1;5:3C", ""},
          {"Right repeated", "\x1b[1;1:2C", "0,77"},
          {"F1", "\x1b[P", "0,59"},
          {"Ctrl-F1", "\x1b[1;5P", "0,94 Ctrl"},
          {"F1 released", "\x1b[1;1:3P", ""},
          {"F3", "\x1b[13~", "0,61"},
          {"Alt-F3", "\x1b[13;3~", "0,106 Alt"},
          {"old F3 with a modifier", "\x1b[1;3R", "0,106 Alt"},
          {"old F3 released", "\x1b[1;1:3R", ""},
          {"Ctrl-F10 press", "\x1b[21;5:1~", "0,103 Ctrl"},
          {"Del released", "\x1b[3;1:3~", ""},
          {"Home as 7~", "\x1b[7~", "0,71"},
          {"keypad 1 with Num Lock", "\x1b[57400;129u", "49"},
          {"keypad 1 without Num Lock", "\x1b[57400u", "0,79"},
          {"keypad 1 Num Lock and Shift", "\x1b[57400;130u", "0,79 LShift"},
          {"keypad 5 in legacy form", "\x1b[E", "53"},
          {"keypad 5 without Num Lock", "\x1b[57404u", "53"},
          {"keypad 5 with Num Lock", "\x1b[57404;129u", "53"},
          {"keypad End", "\x1b[57424u", "0,79"},
          {"keypad decimal", "\x1b[57409;129u", "46"},
          {"keypad Del", "\x1b[57409u", "0,83"},
          {"keypad Enter", "\x1b[57414u", "13"},
          {"keypad Ctrl-Enter", "\x1b[57414;5u", "10 Ctrl"},
          {"keypad plus", "\x1b[57413u", "43"},
          {"keypad minus", "\x1b[57412u", "45"},
          {"keypad begin", "\x1b[57427u", "53"},
          {"keypad begin as ~", "\x1b[57427~", ""},
          {"F13", "\x1b[57376u", ""},
          {"media play", "\x1b[57428u", ""},
          {"old Up code", "\x1b[57352u", "0,72"},
      },
      true, true);
}

// Modifier and lock keys: held state, lock state and the Caps Lock key.
TEST(KittyStateTest, ModifierAndLockKeys) {
  // Presses and releases of modifier keys give held lines listing what is now down, and lock
  // changes give locks lines. The first event of a run also reports the lock state. The two Shifts
  // are tracked separately, and right Ctrl counts as Ctrl. Older kitty reports the modifier state
  // from before the event, and the decoder still ends on the same held lines. A key that arrives
  // without a held modifier's bit clears the held state before the key comes out. The Caps Lock
  // key itself also gives capskey lines for its press and release.
  CheckDecoderCases(
      {
          {"Shift pressed and released", "\x1b[57441;2u\x1b[57441;1:3u", "locks -; held LShift; held -"},
          {"Alt alone", "\x1b[57443;3u\x1b[57443;1:3u", "locks -; held Alt; held -"},
          {"right Shift with Space", "\x1b[57447;2u\x1b[32;2;32u", "locks -; held RShift; 32 RShift"},
          {"both Shifts, left released first",
           "\x1b[57441;2u\x1b[57447;2u\x1b[57441;2:3u\x1b[57447;1:3u",
           "locks -; held LShift; held LShift RShift; held RShift; held -"},
          {"older kitty: state before the event", "\x1b[57441u\x1b[57441;2:3u", "locks -; held LShift; held -"},
          {"right Ctrl is Ctrl", "\x1b[57448;5u\x1b[57448;5:2u\x1b[57448;1:3u", "locks -; held Ctrl; held -"},
          {"Super is not a PC key", "\x1b[57444;9u\x1b[57444;1:3u", "locks -"},
          {"Caps Lock switched on", "\x1b[57358;65u\x1b[57358;65:3u", "locks CapsLock; capskey 1; capskey 0"},
          {"Caps Lock key while left Shift is held", "\x1b[57441;2u\x1b[57358;66u",
           "locks -; held LShift; locks CapsLock; capskey 1"},
          {"Num Lock on and off", "\x1b[57360;129u\x1b[57360;129:3u\x1b[57360;1u\x1b[57360;1:3u",
           "locks NumLock; locks -"},
          {"a held modifier whose release was lost", "\x1b[57443;3u\x1b[97;;97u", "locks -; held Alt; held -; 97"},
          {"Caps Lock seen on a letter", "\x1b[57441;2u\x1b[57441;1:3u\x1b[97;65;65u",
           "locks -; held LShift; held -; locks CapsLock; 65"},
          {"answer to the query", "\x1b[?27u", "kitty 27"},
      },
      true);
}

// With disambiguate alone there are no modifier key events, and kitty
// leaves the lock bits out of keys that type text.
TEST(KittyStateTest, DisambiguateOnly) {
  // A key without lock bits leaves the recorded lock state as it was: after Num Lock is seen on
  // Up, a later Up or Ctrl-a without the bit adds no locks line.
  CheckDecoderCases(
      {
          {"modifiers only travel with keys", "\x1b[120;3u", "0,45 Alt"},
          {"lock bits of a functional key", "\x1b[1;129A\x1b[A", "locks NumLock; 0,72; 0,72"},
          {"lock bits missing on a text key", "\x1b[1;129A\x1b[97;5u", "locks NumLock; 0,72; 1 Ctrl"},
          {"Enter and Backspace stay bytes", "\r\x7f", "13; 8"},
      },
      true);
}

// With the protocol off, kitty's codes for modifier and Caps Lock keys give no results and no
// state lines. Only the legacy Up comes out, as 0,72, and its lock bits add no locks line.
TEST(KittyStateTest, NothingOfTheProtocolStateWhileItIsOff) {
  CheckDecoderCases({{"modifier and lock keys", "\x1b[57441;2u\x1b[57358;65u\x1b[1;129A", "0,72"}});
}

TEST(KittyStateTest, SwitchingTheProtocolForgetsTheState) {
  KeyDecoder d;
  d.SetKittyActive(true);
  d.Feed("\x1b[57441;2u");
  EXPECT_EQ(TakeAll(d), "locks -; held LShift");
  // Setting the protocol active again, even though it already is, forgets the held Shift. The next
  // key's own modifier bits are then all that count.
  d.SetKittyActive(true);
  d.Feed("\x1b[120;4u");  // no modifier key events seen since: Shift and Alt travel with the key only
  EXPECT_EQ(TakeAll(d), "0,45 LShift Alt");
}

}  // namespace
