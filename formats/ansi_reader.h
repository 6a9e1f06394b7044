// Reads an ANSI file into a picture target: the escape sequences screen art
// uses (colours, cursor moves, save and restore, clear screen, erase to end
// of line) and ANSI music. Any other control sequence is skipped whole;
// 24-bit and 256-colour sequences give the nearest PC colour. On the way it learns whether the file begins with
// a clear-screen or cursor-home code, how many line ends follow the picture,
// and whether the file places the cursor itself (an animated file), and it
// records the order in which the file writes the cells.
#pragma once
#include <cstdint>
#include <string_view>

#include "formats/byte_source.h"
#include "formats/picture_target.h"

// The n-th parameter (1-based) of a collected sequence whose final byte has
// a ";" in front of it (ESC[0;1m is held as "0;1;m"): defaultValue when it
// is empty or missing, otherwise its number in 8 bits.
uint8_t AnsiParam(int n, std::string_view sequence, uint8_t defaultValue);
// The same as a whole number (at most 32767): cursor positions and moves,
// which reach the lines of a tall picture.
int AnsiNumber(int n, std::string_view sequence, int defaultValue);

// Reads every byte of in (or up to a line past what the target may reach)
// into target, starting in its blank colours. The target keeps the clear-
// screen mode, the line ends after the picture, the blank colours a clear-
// screen code sets, the tune, the write order and whether the stream
// switched iCE colours.
PictureRead ReadAnsi(ByteSource& in, PictureTarget& target, const ReadOptions& options);
