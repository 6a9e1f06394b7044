// Writes a rectangle of a picture as an Avatar file: single control bytes
// instead of escape sequences (^V^A attribute, ^V^B blink, ^V^H position,
// ^Y repeat, ^L clear screen), an attribute change only where the colour
// changes, runs of three or more equal characters as one repeat.
#pragma once
#include <cstddef>

#include "formats/byte_sink.h"
#include "formats/picture_write.h"

// Writes the area to out, then the line ends after the picture and the
// record when it is switched on (with the Avatar file type and the lines
// written). The result is the number of bytes written.
size_t WriteAvatar(const PictureArea& area, const WriteOptions& options, ByteSink& out);
