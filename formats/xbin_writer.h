// Writes a rectangle of a picture as an XBin file: the header with its
// width and height, the palette and font the picture came with (none for a
// picture that brought none), and the cells, run-length compressed line by
// line when that is smaller. The iCE mode of the record becomes the
// non-blink flag; with a palette, each VGA colour is written as the palette
// entry that was read as it.
#pragma once
#include <cstddef>

#include "formats/byte_sink.h"
#include "formats/picture_write.h"

// Then the record, when there is one and it is switched on (data type XBin,
// the width and the lines). The result is the number of bytes written.
size_t WriteXBin(const PictureArea& area, const WriteOptions& options, ByteSink& out);
