// The terminal's answers to the questions asked at start-up: the kitty
// keyboard protocol query (CSI ? flags u), the colour questions (DECRQSS and
// XTGETTCAP answers in DCS strings, palette answers in OSC 4 strings), what
// the terminal had before we changed it (the cursor style by DECRQSS, the
// meta key's mode by DECRQM, the palette by OSC 4) and the primary device
// attributes (CSI ? ... c). They arrive on the same stream as the keys typed
// meanwhile.
#pragma once
#include <string>

#include "platform/terminal_colours.h"

// xterm's "meta sends escape" mode: with it off (xterm's default) Alt-A
// arrives as the 8-bit character á, which nothing can tell from a typed á.
inline constexpr int kMetaSendsEscapeMode = 1036;

struct TerminalReplies {
  bool kitty = false;            // the kitty keyboard protocol answered
  bool deviceAttributes = false;  // the DA answer came; nothing more will
  ColourReplies colours;         // what the colour questions got
  int cursorStyle = -1;          // the DECSCUSR number in force (DECRQSS), -1 without an answer
  // The mode of kMetaSendsEscapeMode as DECRQM reports it: 1 set, 2 reset,
  // 0 unknown to the terminal, 3 and 4 permanently set or reset; -1 without an answer.
  int metaSendsEscape = -1;
  FoundPalette palette;          // the 16 entries that were answered
};

// The questions whose answers tell what the terminal is like before we
// change it: the cursor style (DECRQSS) and the meta key's mode (DECRQM).
// Put them before the DA request that ends the answers.
std::string FoundStateQueryBytes();

// Takes the complete answers out of bytes, leaving everything else (keys
// typed meanwhile, an incomplete answer at the end) where it was, and notes
// which answers were seen in replies.
void TakeTerminalReplies(std::string* bytes, TerminalReplies* replies);
