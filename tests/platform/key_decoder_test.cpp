/*
 * Checks KeyDecoder, which turns bytes from a terminal into PC keyboard events. Covered are plain
 * and control bytes, UTF-8 mapped to code page 437, the sequences of xterm, the Linux console,
 * rxvt, tmux and modifyOtherKeys, ESC as an Alt prefix, terminal answers that must be dropped, and
 * bracketed paste. Other tests cover what stays pending until Expire settles it, Reset, a sweep
 * over every byte after common prefixes, and the names of keys and modifiers. A decoder is fed
 * with Feed, settled with Expire once input goes quiet, and drained with Next or TakeAll.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/bios.h"
#include "tests/support/decoder_trace.h"

namespace {

using namespace std::string_literals;

// Control bytes keep their code and carry Ctrl, as 0x01, 0x1A, 0x1C and 0x1F show. Tab, Enter and
// both Backspace bytes (DEL and ^H) give their own keys 9, 13 and 8 without Ctrl. LF gives 10 with
// Ctrl, like Ctrl-Enter, and NUL gives Space with Ctrl.
TEST(KeyDecoderTest, TypedBytesAndControlKeys) {
  CheckDecoderCases({
      {"letter", "a", "97"},
      {"capital", "A", "65"},
      {"Ctrl-A", "\x01", "1 Ctrl"},
      {"Ctrl-Z", "\x1a", "26 Ctrl"},
      {"Backspace as DEL", "\x7f", "8"},
      {"Backspace as ^H", "\x08", "8"},
      {"Tab", "\t", "9"},
      {"Enter", "\r", "13"},
      {"LF is Ctrl-Enter", "\n", "10 Ctrl"},
      {"NUL is Ctrl-Space", "\0"s, "32 Ctrl"},
      {"Ctrl-backslash", "\x1c", "28 Ctrl"},
      {"Ctrl-underscore", "\x1f", "31 Ctrl"},
      {"Space", " ", "32"},
      {"several", "ab\r", "97; 98; 13"},
  });
}

// A complete UTF-8 character becomes its code page 437 code, or nothing when it has none. A
// malformed sequence (stray continuation, invalid lead, cut short, overlong or surrogate) is
// dropped without swallowing the ASCII byte that follows it. A sequence left unfinished at the end
// yields nothing.
TEST(KeyDecoderTest, Utf8BecomesCodePage437) {
  CheckDecoderCases({
      {"e acute", "\xc3\xa9", "130"},
      {"full block", "\xe2\x96\x88", "219"},
      {"smiley glyph", "\xe2\x98\xba", "1"},
      {"house", "\xe2\x8c\x82", "127"},
      {"no-break space", "\xc2\xa0", "255"},
      {"beta look-alike", "\xce\xb2", "225"},
      {"euro: no code", "\xe2\x82\xac", ""},
      {"emoji: no code", "\xf0\x9f\x98\x80x", "120"},
      {"C1 control", "\xc2\x9b", ""},
      {"stray continuation", "\x80" "a", "97"},
      {"invalid lead", "\xff" "a", "97"},
      {"cut short by ASCII", "\xc3" "a", "97"},
      {"three bytes cut short", "\xe2\x82x", "120"},
      {"overlong slash", "\xc0\xaf", ""},
      {"surrogate", "\xed\xa0\x80", ""},
      {"unfinished at the end", "a\xe2\x96", "97"},
  });
}

// Cursor, editing and function keys give 0 and their PC scan code, and the ESC O forms of
// application mode give the same keys as their CSI forms. The keypad digits, plus and Enter in
// application mode type their characters. Keypad 5 without Num Lock gives 53 in both forms.
TEST(KeyDecoderTest, XtermCursorEditingAndFunctionKeys) {
  CheckDecoderCases({
      {"Up", "\x1b[A", "0,72"},
      {"Down", "\x1b[B", "0,80"},
      {"Right", "\x1b[C", "0,77"},
      {"Left", "\x1b[D", "0,75"},
      {"Home", "\x1b[H", "0,71"},
      {"End", "\x1b[F", "0,79"},
      {"app Up", "\x1bOA", "0,72"},
      {"app Left", "\x1bOD", "0,75"},
      {"app Home", "\x1bOH", "0,71"},
      {"app End", "\x1bOF", "0,79"},
      {"Ins", "\x1b[2~", "0,82"},
      {"Del", "\x1b[3~", "0,83"},
      {"PgUp", "\x1b[5~", "0,73"},
      {"PgDn", "\x1b[6~", "0,81"},
      {"F1", "\x1bOP", "0,59"},
      {"F2", "\x1bOQ", "0,60"},
      {"F3", "\x1bOR", "0,61"},
      {"F4", "\x1bOS", "0,62"},
      {"F5", "\x1b[15~", "0,63"},
      {"F6", "\x1b[17~", "0,64"},
      {"F7", "\x1b[18~", "0,65"},
      {"F8", "\x1b[19~", "0,66"},
      {"F9", "\x1b[20~", "0,67"},
      {"F10", "\x1b[21~", "0,68"},
      {"F11", "\x1b[23~", "0,133"},
      {"F12", "\x1b[24~", "0,134"},
      {"VT220 F1", "\x1b[11~", "0,59"},
      {"keypad 1", "\x1bOq", "49"},
      {"keypad Enter", "\x1bOM", "13"},
      {"keypad plus", "\x1bOk", "43"},
      {"keypad 5 without Num Lock", "\x1b[E", "53"},
      {"app keypad 5 without Num Lock", "\x1bOE", "53"},
      {"Ctrl and keypad 5", "\x1b[1;5E", "53 Ctrl"},
      {"two keys in one read", "\x1b[A\x1b[B", "0,72; 0,80"},
  });
}

// The xterm modifier parameter is 1 plus Shift 1, Alt 2, Ctrl 4 and Meta 8. Ctrl or Alt selects
// the PC's own Ctrl- or Alt- scan code, so Right 77 becomes Ctrl-Right 116. With both, the Alt
// code is taken, so 1;7P gives 104. Shift changes the code only for function keys and Shift-Tab;
// elsewhere it just travels as a modifier. Cursor position reports share the row;column R form of
// a modified F3, and 12;40R, 1;1R and 1;40R give nothing.
TEST(KeyDecoderTest, XtermModifiersGiveThePcCodes) {
  CheckDecoderCases({
      {"Ctrl-Right", "\x1b[1;5C", "0,116 Ctrl"},
      {"Ctrl-Left", "\x1b[1;5D", "0,115 Ctrl"},
      {"Ctrl-Home", "\x1b[1;5H", "0,119 Ctrl"},
      {"Ctrl-End", "\x1b[1;5F", "0,117 Ctrl"},
      {"Ctrl-PgUp", "\x1b[5;5~", "0,132 Ctrl"},
      {"Ctrl-PgDn", "\x1b[6;5~", "0,118 Ctrl"},
      {"Ctrl-Up", "\x1b[1;5A", "0,141 Ctrl"},
      {"Ctrl-Del", "\x1b[3;5~", "0,147 Ctrl"},
      {"Shift-Home carries Shift", "\x1b[1;2H", "0,71 LShift"},
      {"Shift-End carries Shift", "\x1b[1;2F", "0,79 LShift"},
      {"Shift-Ins carries Shift", "\x1b[2;2~", "0,82 LShift"},
      {"Shift-F1", "\x1b[1;2P", "0,84 LShift"},
      {"Shift-F3", "\x1b[1;2R", "0,86 LShift"},
      {"Shift-F5", "\x1b[15;2~", "0,88 LShift"},
      {"Shift-F10", "\x1b[21;2~", "0,93 LShift"},
      {"Ctrl-F1", "\x1b[1;5P", "0,94 Ctrl"},
      {"Ctrl-F10", "\x1b[21;5~", "0,103 Ctrl"},
      {"Alt-F3", "\x1b[1;3R", "0,106 Alt"},
      {"Alt-F7", "\x1b[18;3~", "0,110 Alt"},
      {"Alt-F9", "\x1b[20;3~", "0,112 Alt"},
      {"Alt-F10", "\x1b[21;3~", "0,113 Alt"},
      {"Shift-F11", "\x1b[23;2~", "0,135 LShift"},
      {"Ctrl-F12", "\x1b[24;5~", "0,138 Ctrl"},
      {"Alt-Up", "\x1b[1;3A", "0,152 Alt"},
      {"Ctrl beats Shift", "\x1b[1;6C", "0,116 LShift Ctrl"},
      {"Alt beats Ctrl", "\x1b[1;7P", "0,104 Ctrl Alt"},
      {"Shift-Alt-Left", "\x1b[1;4D", "0,155 LShift Alt"},
      {"Meta alone adds nothing", "\x1b[1;9A", "0,72"},
      {"Shift-Tab", "\x1b[Z", "0,15 LShift"},
      {"old xterm Ctrl-Right", "\x1bO5C", "0,116 Ctrl"},
      {"old xterm Shift-F1", "\x1bO2P", "0,84 LShift"},
      {"cursor report", "\x1b[12;40R", ""},
      {"cursor report at 1,1", "\x1b[1;1R", ""},
      {"cursor report at 1,40", "\x1b[1;40R", ""},
  });
}

// ESC followed by a character is that key with Alt. Letters give their Alt scan codes in either
// case, and the digits 1..9 and 0 give 120..129. A key with no Alt code, such as Space, period or
// e acute, keeps its character and adds Alt. ESC [ and ESC O ending there count as Alt-[ and
// Alt-O. A doubled ESC before a complete sequence makes that sequence Alt. Before a plain
// character, a lone prefix or an answer, the first ESC stands alone as Esc 27.
TEST(KeyDecoderTest, EscPrefixIsAlt) {
  CheckDecoderCases({
      {"Alt-X", "\x1bx", "0,45 Alt"},
      {"Alt-Shift-X", "\x1bX", "0,45 Alt"},
      {"Alt-A", "\x1b" "a", "0,30 Alt"},
      {"Alt-Z", "\x1bz", "0,44 Alt"},
      {"Alt-1", "\x1b" "1", "0,120 Alt"},
      {"Alt-9", "\x1b" "9", "0,128 Alt"},
      {"Alt-0", "\x1b" "0", "0,129 Alt"},
      {"Alt-minus", "\x1b-", "0,130 Alt"},
      {"Alt-equals", "\x1b=", "0,131 Alt"},
      {"Ctrl-Alt-Y", "\x1b\x19", "0,21 Ctrl Alt"},
      {"Ctrl-Alt-Space", "\x1b\0"s, "32 Ctrl Alt"},
      {"Alt-Backspace", "\x1b\x7f", "0,14 Alt"},
      {"Alt-Backspace as ^H", "\x1b\x08", "0,14 Alt"},
      {"Alt-Enter", "\x1b\r", "0,28 Alt"},
      {"Alt-Tab", "\x1b\t", "0,165 Alt"},
      {"Alt-Space", "\x1b ", "32 Alt"},
      {"Alt-period", "\x1b.", "46 Alt"},
      {"Alt-e-acute", "\x1b\xc3\xa9", "130 Alt"},
      {"Alt-[ alone", "\x1b[", "91 Alt"},
      {"Alt-O alone", "\x1bO", "0,24 Alt"},
      {"Alt-Shift-P alone", "\x1bP", "0,25 Alt"},
      {"Alt-] alone", "\x1b]", "93 Alt"},
      {"Alt-O then Space", "\x1bO ", "0,24 Alt; 32"},
      {"rxvt Alt-Up", "\x1b\x1b[A", "0,152 Alt"},
      {"rxvt Ctrl-Alt-Left", "\x1b\x1bOd", "0,155 Ctrl Alt"},
      {"Alt-Ctrl-Right", "\x1b\x1b[1;5C", "0,157 Ctrl Alt"},
      {"Alt-Shift-Tab", "\x1b\x1b[Z", "0,165 LShift Alt"},
      {"Esc then Alt-X", "\x1b\x1bx", "27; 0,45 Alt"},
      {"Esc then Alt-[", "\x1b\x1b[", "27; 91 Alt"},
      {"Esc Esc", "\x1b\x1b", "27; 27"},
      {"Esc then a reply", "\x1b\x1b[?62c", "27"},
  });
}

// The Linux console sends F1..F5 as ESC [ [ A..E, and its ~ numbers 25..34 are Shift-function
// keys. rxvt marks Shift with $ and Ctrl with ^ in place of ~, and it sends Shift-cursor keys as
// lower-case CSI finals and Ctrl-cursor keys as lower-case ESC O finals. Without the Linux console
// setting, keypad 5 as ESC [ G gives nothing.
TEST(KeyDecoderTest, LinuxConsoleAndRxvt) {
  CheckDecoderCases({
      {"console F1", "\x1b[[A", "0,59"},
      {"console F2", "\x1b[[B", "0,60"},
      {"console F3", "\x1b[[C", "0,61"},
      {"console F4", "\x1b[[D", "0,62"},
      {"console F5", "\x1b[[E", "0,63"},
      {"console Home", "\x1b[1~", "0,71"},
      {"console End", "\x1b[4~", "0,79"},
      {"console keypad 5", "\x1b[G", ""},
      {"console Shift-F3", "\x1b[25~", "0,86 LShift"},
      {"console Shift-F4", "\x1b[26~", "0,87 LShift"},
      {"console Shift-F5", "\x1b[28~", "0,88 LShift"},
      {"console Shift-F10", "\x1b[34~", "0,93 LShift"},
      {"rxvt Home", "\x1b[7~", "0,71"},
      {"rxvt End", "\x1b[8~", "0,79"},
      {"rxvt Shift-Up", "\x1b[a", "0,72 LShift"},
      {"rxvt Shift-Left", "\x1b[d", "0,75 LShift"},
      {"rxvt Ctrl-Up", "\x1bOa", "0,141 Ctrl"},
      {"rxvt Ctrl-Right", "\x1bOc", "0,116 Ctrl"},
      {"rxvt Ctrl-Left", "\x1bOd", "0,115 Ctrl"},
      {"rxvt Ctrl-Home", "\x1b[7^", "0,119 Ctrl"},
      {"rxvt Ctrl-End", "\x1b[8^", "0,117 Ctrl"},
      {"rxvt Shift-Home", "\x1b[7$", "0,71 LShift"},
      {"rxvt Shift-Ins", "\x1b[2$", "0,82 LShift"},
      {"rxvt Ctrl-F1", "\x1b[11^", "0,94 Ctrl"},
      {"rxvt Ctrl-PgUp", "\x1b[5^", "0,132 Ctrl"},
      {"rxvt Ctrl-PgDn", "\x1b[6^", "0,118 Ctrl"},
      {"rxvt Ctrl-Shift-F3", "\x1b[25^", "0,96 LShift Ctrl"},
      {"rxvt Shift-F11", "\x1b[23$", "0,135 LShift"},
  });
}

// With TERM=linux the console's keymap decides: ESC[23~ and ESC[24~ are
// Shift-F1 and Shift-F2, and keypad 5 is a key; elsewhere they stay F11, F12
// and nothing.
TEST(KeyDecoderTest, TheLinuxConsolesOwnKeys) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* console;
    const char* elsewhere;
  };
  // Only the codes the console's keymap redefines differ between the two settings; the other cases
  // must read the same either way.
  const Case cases[] = {
      {"Shift-F1", "\x1b[23~", "0,84 LShift", "0,133"},
      {"Shift-F2", "\x1b[24~", "0,85 LShift", "0,134"},
      {"keypad 5", "\x1b[G", "53", ""},
      {"Shift-F3 as before", "\x1b[25~", "0,86 LShift", "0,86 LShift"},
      {"F1 as before", "\x1b[[A", "0,59", "0,59"},
      {"Insert as before", "\x1b[2~", "0,82", "0,82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each sequence is fed both whole and one byte at a time, so the result must not depend on how
    // reads split the bytes. Expire settles whatever is still pending after the last byte.
    for (size_t chunk : {c.bytes.size(), size_t{1}}) {
      for (bool console : {true, false}) {
        KeyDecoder d;
        d.SetLinuxConsole(console);
        for (size_t i = 0; i < c.bytes.size(); i += chunk) d.Feed(std::string_view(c.bytes).substr(i, chunk));
        d.Expire();
        EXPECT_EQ(TakeAll(d), console ? c.console : c.elsewhere) << "chunk " << chunk;
      }
    }
  }
}

// xterm's modifyOtherKeys (CSI 27;m;c~), which tmux also sends with
// extended-keys, and the CSI c;m u form of tmux's csi-u format.
TEST(KeyDecoderTest, ModifyOtherKeysAndTmuxExtendedKeys) {
  // In CSI 27;m;c~ the number c is the character and m the xterm modifier value, and CSI c;m u
  // carries the same two in the other order. The character with its modifiers becomes a PC key.
  // Ctrl with a letter gives the control code, Ctrl-[ gives 27, Ctrl-1 keeps the digit, and ^H
  // with Ctrl gives 127 like DEL. A combination the PC keyboard cannot type, such as Ctrl-2, a
  // character outside code page 437, or a number out of range gives nothing.
  CheckDecoderCases({
      {"Ctrl-Enter", "\x1b[27;5;13~", "10 Ctrl"},
      {"Ctrl-Enter csi-u", "\x1b[13;5u", "10 Ctrl"},
      {"Shift-Space", "\x1b[27;2;32~", "32 LShift"},
      {"Shift-Space csi-u", "\x1b[32;2u", "32 LShift"},
      {"Ctrl-Space", "\x1b[27;5;32~", "32 Ctrl"},
      {"Shift-Esc", "\x1b[27;2;27~", "27 LShift"},
      {"Shift-Backspace", "\x1b[27;2;127~", "8 LShift"},
      {"Ctrl-Backspace", "\x1b[27;5;127~", "127 Ctrl"},
      {"Ctrl-Backspace as ^H", "\x1b[27;5;8~", "127 Ctrl"},
      {"Alt-X", "\x1b[27;3;120~", "0,45 Alt"},
      {"Alt-X csi-u", "\x1b[120;3u", "0,45 Alt"},
      {"Ctrl-Alt-Y", "\x1b[27;7;121~", "0,21 Ctrl Alt"},
      {"Ctrl-Alt-Y csi-u", "\x1b[121;7u", "0,21 Ctrl Alt"},
      {"Ctrl-A", "\x1b[27;5;97~", "1 Ctrl"},
      {"Ctrl-Shift-A as capital", "\x1b[27;6;65~", "1 LShift Ctrl"},
      {"Ctrl-Tab", "\x1b[27;5;9~", "0,148 Ctrl"},
      {"Shift-Tab", "\x1b[27;2;9~", "0,15 LShift"},
      {"Alt-Enter", "\x1b[27;3;13~", "0,28 Alt"},
      {"Alt-1", "\x1b[27;3;49~", "0,120 Alt"},
      {"Ctrl-1 is the digit", "\x1b[27;5;49~", "49 Ctrl"},
      {"Ctrl-2 has no key", "\x1b[27;5;50~", ""},
      {"Ctrl-[", "\x1b[27;5;91~", "27 Ctrl"},
      {"Shift-!", "\x1b[27;2;33~", "33 LShift"},
      {"no such character", "\x1b[27;5;8364~", ""},
      {"out of range", "\x1b[27;5;99999999~", ""},
  });
}

// Replies to queries, focus reports, OSC and DCS strings and mouse reports are consumed whole, and
// a key before, after or between them still comes out. Only the kitty flags answer, CSI ? n u, is
// passed on, as a kitty line. A number too large for its field makes the sequence give nothing. A
// sequence broken by a control byte is dropped, but that byte is still decoded as a key.
TEST(KeyDecoderTest, TerminalAnswersAreDropped) {
  CheckDecoderCases({
      {"DA1", "\x1b[?62;22c", ""},
      {"DA2", "\x1b[>1;10;0c", ""},
      {"focus in", "\x1b[I", ""},
      {"focus out", "\x1b[O", ""},
      {"OSC colour ST", "\x1b]11;rgb:0000/0000/0000\x1b\\", ""},
      {"OSC colour BEL", "\x1b]11;rgb:0/0/0\a", ""},
      {"XTVERSION", "\x1bP>|kitty(0.35)\x1b\\", ""},
      {"DECRPM", "\x1b[?2004;1$y", ""},
      {"window size", "\x1b[8;50;132t", ""},
      {"SGR mouse", "\x1b[<0;10;5M", ""},
      {"kitty flags", "\x1b[?0u", "kitty 0"},
      {"kitty flags set", "\x1b[?27u", "kitty 27"},
      {"huge parameter", "\x1b[99999999999999999999A", ""},
      {"too many modifier digits", "\x1b[1;99999A", ""},
      {"modifier out of range", "\x1b[1;999A", ""},
      {"key after an answer", "\x1b[?62c" "x", "120"},
      {"answer between keys", "a\x1b[?62;22cb", "97; 98"},
      {"string cut by a key", "\x1b]11;rgb\x1b[A", "0,72"},
      {"broken sequence", "\x1b[12\x01", "1 Ctrl"},
  });
}

// Inside a paste every byte is text. CR LF and a lone LF each become one Enter, Tab is kept, other
// control bytes are dropped, and UTF-8 maps as when typed. An ESC that does not begin the end
// marker ends the paste and is decoded as a key.
TEST(KeyDecoderTest, BracketedPasteIsTypedText) {
  CheckDecoderCases({
      {"text", "\x1b[200~hi\x1b[201~", "104; 105"},
      {"CR LF is one Enter", "\x1b[200~a\r\nb\x1b[201~", "97; 13; 98"},
      {"LF is Enter", "\x1b[200~a\nb\x1b[201~", "97; 13; 98"},
      {"CR CR", "\x1b[200~\r\r\x1b[201~", "13; 13"},
      {"Tab kept, controls dropped", "\x1b[200~\t\x01\x7f" "a\x1b[201~", "9; 97"},
      {"UTF-8", "\x1b[200~w\xc3\xb6rld \xe2\x96\x88\x1b[201~", "119; 148; 114; 108; 100; 32; 219"},
      {"keys after the paste", "\x1b[200~a\x1b[201~\n", "97; 10 Ctrl"},
      {"unfinished end marker", "\x1b[200~a\x1b[20", "97"},
      {"ESC inside ends the paste", "\x1b[200~a\x1b[A", "97; 0,72"},
  });
  // A paste whose end never comes is given up when the terminal goes quiet.
  KeyDecoder d;
  d.Feed("\x1b[200~a\r");
  d.Expire();
  // This CR arrives after the paste was given up, so it is an ordinary Enter outside any paste.
  d.Feed("\r");
  EXPECT_EQ(TakeAll(d), "97; 13; 13");
}

TEST(KeyDecoderTest, PendingUntilExpired) {
  struct Step {
    const char* what;
    std::string bytes;
    const char* before;  // what comes out before Expire
    bool pending;
    const char* after;   // what Expire adds
  };
  // before is what Feed alone yields, pending tells whether bytes are being held for more input,
  // and after is what Expire turns them into. An unfinished CSI, console function key or string is
  // discarded. ESC, ESC [ and ESC O alone settle as in EscPrefixIsAlt. Half a UTF-8 character
  // after ESC leaves just the Esc.
  const Step steps[] = {
      {"lone ESC", "\x1b", "", true, "27"},
      {"ESC [", "\x1b[", "", true, "91 Alt"},
      {"ESC O", "\x1bO", "", true, "0,24 Alt"},
      {"ESC ESC", "\x1b\x1b", "", true, "27; 27"},
      {"unfinished CSI", "\x1b[1;5", "", true, ""},
      {"unfinished console F-key", "\x1b[[", "", true, ""},
      {"unfinished string", "\x1b]11;rgb:0/0", "", true, ""},
      {"ESC then half a character", "\x1b\xc3", "", true, "27"},
      {"half a character", "\xc3", "", true, ""},
      {"complete key", "\x1b[A", "0,72", false, ""},
      {"key then ESC", "x\x1b", "120", true, "27"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    KeyDecoder d;
    d.Feed(s.bytes);
    EXPECT_EQ(TakeAll(d), s.before);
    EXPECT_EQ(d.Pending(), s.pending);
    d.Expire();
    EXPECT_EQ(TakeAll(d), s.after);
    EXPECT_FALSE(d.Pending());
  }
}

// The key viewer ends on Esc pressed twice: two presses with a pause between
// them are two Esc keys, and so are two that arrive together.
TEST(KeyDecoderTest, EscTwice) {
  KeyDecoder d;
  d.Feed("\x1b");
  // Expiring after the first ESC makes it a key before the second arrives, so the pair cannot be
  // joined into one prefix.
  d.Expire();
  d.Feed("\x1b");
  d.Expire();
  EXPECT_EQ(TakeAll(d), "27; 27");
}

TEST(KeyDecoderTest, ResetForgetsEverything) {
  KeyDecoder d;
  d.SetKittyActive(true);
  d.Feed("a\x1b[200~b\x1b");
  // At this point the 97 is queued, a paste is open and an ESC is pending. Reset must drop all
  // three and switch the kitty mode off.
  d.Reset();
  EXPECT_FALSE(d.Pending());
  EXPECT_FALSE(d.kittyActive());
  EXPECT_EQ(TakeAll(d), "");
  d.Feed("\r");
  EXPECT_EQ(TakeAll(d), "13");  // typed, not pasted
}

// Every byte after ESC, ESC [ and ESC O, alone and followed by more, with the
// kitty protocol on and off: only keys the PC keyboard has come out.
TEST(KeyDecoderTest, OnlyDefinedKeysComeOut) {
  // The prefixes are: nothing, ESC, CSI, ESC O, a CSI modifier parameter, a doubled ESC, the start
  // of a modifyOtherKeys sequence and the start of a kitty private-use code. Each is followed by
  // every byte value and by several endings, fed in one piece and settled with Expire.
  const std::string prefixes[] = {"", "\x1b", "\x1b[", "\x1bO", "\x1b[1;", "\x1b\x1b", "\x1b[27;5;", "\x1b[57"};
  for (bool kitty : {false, true}) {
    for (const std::string& prefix : prefixes) {
      for (int b = 0; b < 256; ++b) {
        for (const char* tail : {"", "u", "~", "5u", ";3u", "A"}) {
          KeyDecoder d;
          d.SetKittyActive(kitty);
          d.Feed(prefix + static_cast<char>(b) + tail);
          d.Expire();
          DecodedInput in;
          while (d.Next(&in)) {
            // Only key events are checked; state lines and other kinds are skipped.
            if (in.kind != DecodedInput::Kind::Key) continue;
            // The message gives the prefix by its length together with the byte value, since the
            // prefix holds control bytes.
            ASSERT_TRUE(IsDefinedKey(in.key)) << DescribeInput(in) << " from prefix " << prefix.size() << " byte " << b;
          }
        }
      }
    }
  }
}

TEST(KeyNamesTest, KeyCodeNames) {
  struct Case {
    KeyEvent key;
    const char* name;
  };
  // ExtendedKey takes a scan code and PlainKey a character. A code without a name of its own falls
  // back to "Scan n" or "Char n", as 200 and 130 show.
  const Case cases[] = {
      {ExtendedKey(63), "F5"},         {ExtendedKey(88), "Shift-F5"},    {ExtendedKey(106), "Alt-F3"},
      {ExtendedKey(94), "Ctrl-F1"},    {ExtendedKey(103), "Ctrl-F10"},   {ExtendedKey(45), "Alt-X"},
      {ExtendedKey(16), "Alt-Q"},      {ExtendedKey(38), "Alt-L"},       {ExtendedKey(50), "Alt-M"},
      {ExtendedKey(120), "Alt-1"},     {ExtendedKey(129), "Alt-0"},      {ExtendedKey(130), "Alt-Minus"},
      {ExtendedKey(116), "Ctrl-Right"}, {ExtendedKey(118), "Ctrl-PgDn"}, {ExtendedKey(71), "Home"},
      {ExtendedKey(15), "Shift-Tab"},  {ExtendedKey(134), "F12"},        {ExtendedKey(165), "Alt-Tab"},
      {ExtendedKey(200), "Scan 200"},  {PlainKey(27), "Esc"},            {PlainKey(13), "Enter"},
      {PlainKey(10), "Ctrl-Enter"},    {PlainKey(8), "Backspace"},       {PlainKey(9), "Tab"},
      {PlainKey(1), "Ctrl-A"},         {PlainKey(26), "Ctrl-Z"},         {PlainKey(29), "Ctrl-]"},
      {PlainKey(32), "Space"},         {PlainKey('a'), "a"},             {PlainKey('~'), "~"},
      {PlainKey(127), "Ctrl-Backspace"}, {PlainKey(130), "Char 130"},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyCodeName(c.key), c.name);
  // Every defined extended key has a name of its own.
  for (int code = 0; code < 256; ++code) {
    // For every scan code counted as defined, the name must not be the "Scan" fallback.
    if (!IsDefinedScanCode(static_cast<uint8_t>(code))) continue;
    EXPECT_EQ(KeyCodeName(ExtendedKey(static_cast<uint8_t>(code))).rfind("Scan", 0), std::string::npos) << code;
  }
}

TEST(KeyNamesTest, ModifierNames) {
  // Modifiers print as a space-separated list in a fixed order, or as "-" when none are set.
  EXPECT_EQ(ModifierNames(0), "-");
  EXPECT_EQ(ModifierNames(kLeftShift), "LShift");
  EXPECT_EQ(ModifierNames(kRightShift | kCtrl | kAlt), "RShift Ctrl Alt");
  EXPECT_EQ(ModifierNames(kNumLock | kCapsLock), "NumLock CapsLock");
}

}  // namespace
