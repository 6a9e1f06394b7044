// Writes a rectangle of a picture as plain text: its characters without
// colours, one text line per picture line, trailing blanks dropped.
#pragma once
#include <cstddef>

#include "formats/byte_sink.h"
#include "formats/picture_write.h"

// Writes the area to out, then the line ends after the picture and the
// record when it is switched on (with the ASCII file type and the lines
// written). The result is the number of bytes written.
size_t WriteAscii(const PictureArea& area, const WriteOptions& options, ByteSink& out);
