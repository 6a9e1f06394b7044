// Reads a Tundra Draw file: byte 24 and "TUNDRA24", then characters, 80 to
// a line, and four commands: 1 moves to a line and column (two 32-bit
// numbers, most significant byte first, counted from 0), 2, 4 and 6 set the
// foreground, the background or both to 24-bit colours (each 4 bytes: 0,
// red, green, blue) and draw the character that follows the command byte.
// Every other byte is a character, line ends included. The colours become
// the nearest of the 16; a bright background switches iCE colours on.
#pragma once
#include "formats/byte_source.h"
#include "formats/picture_target.h"

constexpr size_t kTundraHeaderSize = 9;

PictureRead ReadTundra(ByteSource& in, PictureTarget& target, const ReadOptions& options);
