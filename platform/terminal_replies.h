// The terminal's answers to the questions asked at start-up: the kitty
// keyboard protocol query (CSI ? flags u), the colour questions (DECRQSS and
// XTGETTCAP answers in DCS strings, palette answers in OSC 4 strings) and the
// primary device attributes (CSI ? ... c). They arrive on the same stream as
// the keys typed meanwhile.
#pragma once
#include <string>

#include "platform/terminal_colours.h"

struct TerminalReplies {
  bool kitty = false;            // the kitty keyboard protocol answered
  bool deviceAttributes = false;  // the DA answer came; nothing more will
  ColourReplies colours;         // what the colour questions got
};

// Takes the complete answers out of bytes, leaving everything else (keys
// typed meanwhile, an incomplete answer at the end) where it was, and notes
// which answers were seen in replies.
void TakeTerminalReplies(std::string* bytes, TerminalReplies* replies);
