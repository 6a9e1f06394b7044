// Writes a rectangle of the current page as an Avatar file: single control
// bytes instead of escape sequences (^V^A attribute, ^V^B blink, ^V^H
// position, ^Y repeat, ^L clear screen), an attribute change only where the
// colour changes, runs of three or more equal characters as one repeat.
#pragma once
#include "core/file_info.h"
#include "formats/buffered_file.h"
#include "formats/sauce_record.h"

// Writes columns x1..x2 of page lines y1..y2 (y2 = 0: up to LastUsedLine) of
// the current page to Dir + Name + "." + AvatarExt of info, announcing it on
// the status row. On success Changes is reset. On failure the old file is
// untouched, Changes stays, the status row says why, and so does the result.
// With a record that is switched on, the record follows the picture: byte
// 26, its comments, and the record with the picture's size, this format's
// file type and the lines written.
FileResult WriteAvatarFile(int x1, int y1, int x2, int y2, FileInfo info, const SauceRecord* sauce = nullptr);
