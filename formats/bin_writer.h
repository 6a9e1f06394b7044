// Writes a rectangle of a picture as a BIN file: a character and an
// attribute for each cell, line after line, at the width the picture's file
// had (or the rectangle's, made even). A BIN file cannot say its width
// itself, so the record always follows: the page's, or an empty one when it
// has none or has it switched off.
#pragma once
#include <cstddef>

#include "formats/byte_sink.h"
#include "formats/picture_write.h"

size_t WriteBin(const PictureArea& area, const WriteOptions& options, ByteSink& out);
