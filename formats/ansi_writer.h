// Writes a rectangle of the current page as an ANSI file: characters with
// colour changes only where the colour changes, blank runs skipped with the
// cursor where the screen has been cleared, trailing blanks dropped or
// erased, and every physical line kept below MAXANSISTRINGLENGTH.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/file_info.h"
#include "formats/buffered_file.h"
#include "formats/sauce_record.h"

// The physical line being built, and what the blank runs and line breaks
// need to know about the file it belongs to.
struct AnsiLine {
  std::string text;
  uint8_t clearScreen = 0;  // ClearScreen of the file being written
};

// The text for count pending blanks of that background: a cursor-forward
// sequence where the screen already shows the blank background (after a
// clear screen for more than five blanks, after cursor-home for any), spaces
// otherwise. count becomes 0.
std::string SpaceRun(const AnsiLine& line, uint8_t background, int& count);

// Appends item (a blank run, an escape sequence, an erase pair or one
// character) to the line. Before each character or whole escape sequence,
// a line grown past MAXANSISTRINGLENGTH - 25 is written out and a new one
// started that puts the cursor back on the same screen line: column is the
// screen column where item belongs (for a blank run, the column just after
// it). A cursor-forward item that would start the new line is dropped.
void AddToLine(std::string_view item, AnsiLine& line, int column, int pending, uint8_t background);

// Writes columns x1..x2 of page lines y1..y2 (y2 = 0: up to LastUsedLine) of
// the current page to Dir + Name + "." + AnsiExt of info, announcing it on
// the status row. On success Changes is reset. On failure the old file is
// untouched, Changes stays, the status row says why, and so does the result.
// With a record that is switched on, the record follows the picture: byte
// 26, its comments, and the record with the picture's size, this format's
// file type and the lines written.
FileResult WriteAnsiFile(int x1, int y1, int x2, int y2, FileInfo info, const SauceRecord* sauce = nullptr);
