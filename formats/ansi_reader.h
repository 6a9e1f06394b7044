// Loads an ANSI file into the current page: the escape sequences screen art
// uses (colours, cursor moves, save and restore, clear screen, erase to end
// of line) and ANSI music. On the way it learns whether the file begins with
// a clear-screen or cursor-home code, how many line ends follow the picture,
// and whether the file places the cursor itself (an animated file), and it
// records the order in which the file writes the cells.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/screen_memory.h"

// Stores a cell of the current page and records its position in the write
// order. A line below the page makes it grow while a load allows; other
// positions outside the page are ignored.
void PutCellRecorded(int col, int line, Cell cell);

// The n-th parameter (1-based) of a collected sequence whose final byte has
// a ";" in front of it (ESC[0;1m is held as "0;1;m"): defaultValue when it
// is empty or missing, otherwise its number in 8 bits.
uint8_t AnsiParam(int n, std::string_view sequence, uint8_t defaultValue);

// Loads Dir + Name + "." + AnsiExt of CurrentFile into the current page, with
// the status-row messages, the truncation and music notices, and a fresh
// undo copy. False, with nothing changed, when the file cannot be opened.
bool ReadAnsiFile();

// What the reading loop found out besides the cells.
struct AnsiReadEnd {
  int line = 1;  // the cursor line after the last byte
  bool musicFound = false;
};

// The reading loop alone, on the file already opened through BufferedFile,
// into the current page (which the caller has cleared) with attribute attr
// to begin with. It updates CurrentFile (ClearScreen, ExtraLines), the blank
// colours, the music, the write order and the status-row indicators. The
// page grows to hold a taller picture; gPictureLoad says what could not be
// held and whether the stream switched iCE colours on.
AnsiReadEnd ReadAnsiStream(uint8_t attr);
