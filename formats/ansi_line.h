// The physical line an ANSI writer builds: items (escape sequences, blank
// runs, characters) are appended, and a line grown past its limit is
// written out and continued on a new one that puts the cursor back where it
// was, so that no physical line of the file exceeds MAXANSISTRINGLENGTH.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/byte_sink.h"

struct AnsiLine {
  std::string text;
  uint8_t clearScreen = 0;  // ClearScreen of the file being written
  uint8_t blankBack = 0;    // the background the cleared screen shows
  int limit = 230;          // MAXANSISTRINGLENGTH - 25
  ByteSink* out = nullptr;
};

// The text for count pending blanks of that background: a cursor-forward
// sequence where the screen already shows the blank background (after a
// clear screen for more than five blanks, after cursor-home for any), spaces
// otherwise. count becomes 0.
std::string SpaceRun(const AnsiLine& line, uint8_t background, int& count);

// Appends item (a blank run, an escape sequence, an erase pair or one
// character) to the line. Before each character or whole escape sequence,
// a line grown past limit is written out and a new one started that puts
// the cursor back on the same screen line: column is the screen column
// where item belongs (for a blank run, the column just after it). A
// cursor-forward item that would start the new line is dropped.
void AddItem(std::string_view item, AnsiLine& line, int column, int pending, uint8_t background, int limit);
