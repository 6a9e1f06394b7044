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

// Appends the character of the cell in `column` as AddItem does. A blank
// (or tab) counts as a blank run, placed by the column just after it. The
// escape character goes out with a throw-away blank behind it, the two never
// parted by a line break: txq's reader shows a lone escape and drops the byte
// after it, other viewers drop the escape and show the blank, so either way
// it takes one column and no byte of the picture behind it is read as part
// of a sequence.
void AddCharacter(uint8_t ch, AnsiLine& line, int column, uint8_t background, int limit);
