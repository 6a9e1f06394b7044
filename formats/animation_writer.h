// Writes a picture as an animated file: every cell of the animation
// sequence at its own position, in sequence order, so that a viewer sees
// the picture build up cell by cell. The ANSI form places the cursor with
// ESC[y;xH, the Avatar form with ^V^H y x; both place it only where the
// next cell does not follow the last one, and end with the cursor below
// the picture.
#pragma once
#include <cstddef>

#include "formats/byte_sink.h"
#include "formats/picture_write.h"

// The cells of area.cells named by options.sequence (page lines 1..48; an
// entry past the area's lines is left out). Then the record when it is
// switched on (with the format's file type and the lines down to the
// lowest cell written, below which the cursor ends). An empty sequence
// gives an empty file. The result is the
// number of bytes written.
size_t WriteAnsiAnimation(const PictureArea& area, const WriteOptions& options, ByteSink& out);
size_t WriteAvatarAnimation(const PictureArea& area, const WriteOptions& options, ByteSink& out);
