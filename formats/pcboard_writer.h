// Writes a rectangle of a picture as a PCBoard display file: the
// characters, an @X code wherever the colour changes (and one at the
// start), blanks in the blank colours at the ends of lines left out, a line
// end after every line that does not fill all 80 columns, @CLS@ in front
// when the file clears the screen. A "@" whose next characters would read as
// a code is followed by the colour's code again, which keeps them text.
#pragma once
#include <cstddef>

#include "formats/byte_sink.h"
#include "formats/picture_write.h"

// Then the line ends after the picture and the record, when there is one
// and it is switched on (the PCBoard file type, the width and the lines).
size_t WritePcBoard(const PictureArea& area, const WriteOptions& options, ByteSink& out);
