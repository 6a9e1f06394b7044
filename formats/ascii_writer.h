// Writes a rectangle of the current page as plain text: its characters
// without colours, one text line per page line, trailing blanks dropped.
#pragma once
#include "core/file_info.h"
#include "formats/buffered_file.h"
#include "formats/sauce_record.h"

// Writes columns x1..x2 of page lines y1..y2 (y2 = 0: up to LastUsedLine) of
// the current page to Dir + Name + "." + AsciiExt of info, announcing it on
// the status row. On success Changes is reset. On failure the old file is
// untouched, Changes stays, the status row says why, and so does the result.
// With a record that is switched on, the record follows the picture: byte
// 26, its comments, and the record with the picture's size, this format's
// file type and the lines written.
FileResult WriteAsciiFile(int x1, int y1, int x2, int y2, FileInfo info, const SauceRecord* sauce = nullptr);
