// Writes a picture as a small self-displaying DOS program (a COM file): a
// 25-byte piece of machine code that copies the cells after it straight into
// the colour text screen at B800:0000 and ends, the cells as screen memory
// holds them (character byte, then attribute byte), and a signature text
// that is never shown. The program does not change the video mode, clear
// the screen or move the cursor. It is never read back.
#pragma once
#include <cstddef>
#include <cstdint>

#include "formats/byte_sink.h"
#include "formats/picture_write.h"

constexpr size_t kComStubSize = 25;
// Where the copy count (cells, 16-bit little-endian) sits in the stub: the
// immediate operand of the load into the count register.
constexpr size_t kComCountOffset = 20;
// The most lines the program copies: the height of the tallest text screen.
constexpr int kComMaxLines = 50;

// The stub with a copy count of 0. DOS loads a COM program at offset 100h,
// so the first cell (file offset 25) is at 119h.
//   0  0E        push cs          far return to cs:0000, where the program
//   1  B8 0000   mov  ax,0        segment prefix holds the terminate call
//   4  50        push ax
//   5  0E        push cs          the cells are in the program's segment
//   6  1F        pop  ds
//   7  BE 1901   mov  si,0119h    source: the first cell
//  10  B8 00B8   mov  ax,0B800h   destination: the colour text screen
//  13  8E C0     mov  es,ax
//  15  BF 0000   mov  di,0
//  18  FC        cld
//  19  B9 nnnn   mov  cx,N        N cells (words)
//  22  F3 A5     rep  movsw
//  24  CB        retf
extern const uint8_t kComStub[kComStubSize];

// Writes lines area.y1.. of the area, at most kComMaxLines of them and always
// whole 80-column lines (the program fills screen lines from the top left),
// after the stub, and then the signature. An area with no line to write
// gives the bare 25-byte program, which copies nothing. A COM file has no
// record and no line ends after the picture: options are not used. The
// result is the number of bytes written.
size_t WriteCom(const PictureArea& area, const WriteOptions& options, ByteSink& out);

// The number of lines WriteCom writes of an area.
int ComLines(const PictureArea& area);
