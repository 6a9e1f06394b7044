// The BBS code list: the control codes a bulletin board replaces by live
// data (the caller's name, the time left ...) when it shows a screen, each
// with a description and the number of screen cells the board's text takes.
// The list comes from a text file named by BBSCONFIGFILENAME, one entry a
// line:
//
//   ; a comment (so is an empty line)
//   HEADER "User" 1             a heading; with 1 it starts a new list column
//   ^A ^N "Name" 30             tokens make the code, then "description", width
//   '@USER@' "Caller's name" 0  'text' adds the text, #255 the character 255
//
// A token of one character adds that character, ^ and a letter the control
// character, # and a number the character with that code, text in single
// quotes the text; any other token adds nothing. A description is cut to 36
// characters, a code to 20; the list holds at most 180 entries.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kBbsCodeMax = 180;
inline constexpr size_t kBbsDescriptionWidth = 36;
inline constexpr size_t kBbsCodeWidth = 20;
inline constexpr size_t kBbsLineWidth = 255;  // longer lines are cut there
inline constexpr size_t kBbsColumnEntries = 21;  // entries in one column of the list

struct BbsCode {
  std::string description;
  std::string code;
  uint8_t width = 0;    // cells of the board's text; 0: not known, never unfurled
  bool header = false;  // a heading of the list: not selectable, never matched
};

struct BbsCodeState {
  std::vector<BbsCode> BbsCodeList;  // entry 1 first; empty when no list is loaded
};

extern BbsCodeState gBbsCodes;

void ClearBbsCodes();

// The code the blank-separated tokens of a code line's prefix stand for,
// cut to 20 characters.
std::string BbsCodeFromTokens(std::string_view prefix);
// The entries of a list file's text, sorted by description when sort is set.
// Reading stops after 180 entries; a Ctrl-Z ends the text.
std::vector<BbsCode> ParseBbsCodes(std::string_view text, bool sort);
// Fills the list from the file BBSCONFIGFILENAME names (in the home
// directory unless the name is absolute). A missing or unreadable file, or
// an empty name, leaves the list empty without a message.
void LoadBbsCodes();
