// Reads an XBin file ("XBIN", byte 26, width, height, font height, flags,
// then the palette, the font and the cells, raw or run-length compressed)
// into a picture target. The picture's own palette is shown as the nearest
// VGA colours, its font as the VGA font; both are kept in the target's look
// with the width the file states. A picture wider than 80 columns keeps its
// first 80. What is wrong with a file (a header cut short, a palette value
// above 63, cells missing or a run past the end) is said in the target's
// problem; nothing is read past the bytes.
#pragma once
#include "formats/byte_source.h"
#include "formats/picture_target.h"

constexpr uint8_t kXBinPalette = 0x01, kXBinFont = 0x02, kXBinCompressed = 0x04, kXBinNonBlink = 0x08,
                  kXBin512Chars = 0x10;
constexpr size_t kXBinHeaderSize = 11;

PictureRead ReadXBin(ByteSource& in, PictureTarget& target, const ReadOptions& options);
