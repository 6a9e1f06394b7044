// Writes a rectangle of a picture as an ANSI file: characters with colour
// changes only where the colour changes, blank runs skipped with the cursor
// where the screen has been cleared, trailing blanks dropped, erased (when
// black) or written (in a colour), and every physical line kept below
// MAXANSISTRINGLENGTH.
#pragma once
#include <cstddef>

#include "formats/byte_sink.h"
#include "formats/picture_write.h"

// Writes the area to out, then the tune (when there is one), the line ends
// after the picture and the record when it is switched on: byte 26, its
// comments, and the record with the picture's size, the ANSI file type and
// the lines written. The result is the number of bytes written.
size_t WriteAnsi(const PictureArea& area, const WriteOptions& options, ByteSink& out);
