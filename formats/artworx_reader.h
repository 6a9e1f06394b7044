// Reads an ArtWorx file: a version byte, a palette of the EGA's 64 colours
// (the 16 of the text mode are entries 0-5, 20, 7 and 56-63), a font of 256
// glyphs 16 pixels high, then cells as in a BIN file, 80 to a line, in iCE
// colours. Palette and font are kept in the target's look as an XBin
// writes them; the colours are shown as the nearest VGA ones.
#pragma once
#include "formats/byte_source.h"
#include "formats/picture_target.h"

PictureRead ReadArtWorx(ByteSource& in, PictureTarget& target, const ReadOptions& options);
