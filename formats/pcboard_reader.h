// Reads a PCBoard display file: text with @X colour codes ("@X" and two
// hexadecimal digits, the background first; 8-F as the background is the
// blink bit), @CLS@ (clears the screen) and @POS:n@ (moves to column n).
// A "@" that starts none of them is a character. Line ends, tabs and the
// wrap after column 80 are as in an ANSI file. @X00 and @XFF are read as the
// colours they name, as today's viewers show them, not as the bulletin
// board's save and restore.
#pragma once
#include "formats/byte_source.h"
#include "formats/picture_target.h"

PictureRead ReadPcBoard(ByteSource& in, PictureTarget& target, const ReadOptions& options);
