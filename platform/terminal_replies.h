// The terminal's answers to the questions asked at start-up: the kitty
// keyboard protocol query (CSI ? flags u) and the primary device attributes
// (CSI ? ... c). They arrive on the same stream as the keys typed meanwhile.
#pragma once
#include <string>

struct TerminalReplies {
  bool kitty = false;            // the kitty keyboard protocol answered
  bool deviceAttributes = false;  // the DA answer came; nothing more will
};

// Takes the complete answers out of bytes, leaving everything else (keys
// typed meanwhile, an incomplete answer at the end) where it was, and notes
// which answers were seen in replies.
void TakeTerminalReplies(std::string* bytes, TerminalReplies* replies);
