// Reads a plain text file into a picture target in its blank colours.
#pragma once
#include "formats/byte_source.h"
#include "formats/picture_target.h"

// Reads every byte of in into target. The target keeps the clear-screen
// mode, the line ends after the picture and the write order.
PictureRead ReadAscii(ByteSource& in, PictureTarget& target, const ReadOptions& options);
