// Reads an iCE Draw file: a 12-byte header (byte 4, "1.4", then the corners
// x1, y1, x2, y2 of the picture), the cells (a character and an attribute
// each; the pair 1, 0 starts a run: a count, then the cell to repeat), and
// at the end a font of 256 glyphs 16 pixels high and a palette of 16
// colours. The picture is in iCE colours; font and palette are kept in the
// target's look and the colours shown as the nearest VGA ones.
#pragma once
#include "formats/byte_source.h"
#include "formats/picture_target.h"

constexpr size_t kIceDrawHeaderSize = 12;
constexpr size_t kIceDrawTrailerSize = 4096 + 48;  // font and palette

PictureRead ReadIceDraw(ByteSource& in, PictureTarget& target, const ReadOptions& options);
