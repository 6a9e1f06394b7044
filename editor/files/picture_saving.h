// The editor's picture saves: a rectangle of the current page written with
// the format's writer into Dir + Name + "." + its extension, announced on
// the status row; the file is replaced only once it is complete.
#pragma once
#include "formats/sauce_record.h"
#include "common/file_info.h"
#include "formats/buffered_file.h"
#include "formats/picture_formats.h"

// Writes columns x1..x2 of page lines y1..y2 (y2 = 0: up to LastUsedLine)
// of the current page to Dir + Name + "." + the format's extension of info.
// On success Changes is reset. On failure the old file is untouched,
// Changes stays, the status row says why, and so does the result. With a
// record that is switched on, the record follows the picture: byte 26, its
// comments, and the record with the picture's size, this format's file
// type and the lines written.
FileResult SavePictureFile(const PictureFormatEntry& format, int x1, int y1, int x2, int y2, const FileInfo& info,
                           const SauceRecord* sauce = nullptr);
FileResult WriteAnsiFile(int x1, int y1, int x2, int y2, FileInfo info, const SauceRecord* sauce = nullptr);
FileResult WriteAvatarFile(int x1, int y1, int x2, int y2, FileInfo info, const SauceRecord* sauce = nullptr);
FileResult WriteAsciiFile(int x1, int y1, int x2, int y2, FileInfo info, const SauceRecord* sauce = nullptr);
// Lines 1..min(LastUsedLine, 50) of the current page as a self-displaying
// DOS program, Dir + Name + ".COM", announced as "Saving NAME.COM in
// executable format". Unlike the other saves it leaves Changes alone and
// the file record as it is: the program cannot be loaded back, so the page
// is not saved by it.
FileResult WriteComFile(const FileInfo& info);
// The animated form of the format (the still one where it has none): the
// cells of the animation sequence in its order, from the whole current
// page, announced as "Saving NAME.EXT in ansianimationformat" or "avatar
// animationformat". Changes is reset on success, as with the still forms.
FileResult SaveAnimatedPictureFile(const PictureFormatEntry& format, const FileInfo& info,
                                   const SauceRecord* sauce = nullptr);
