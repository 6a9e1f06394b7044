// What a picture writer takes: the cells and the rectangle of them to
// write, and the settings it writes by. The writer puts the file's bytes,
// SAUCE record included, into a ByteSink; where they go is the caller's
// business.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/write_order.h"
#include "formats/sauce_record.h"
#include "formats/byte_sink.h"
#include "formats/music_buffer.h"
#include "formats/palette_and_font.h"
#include "platform/cell.h"

struct PictureArea {
  const Cell* cells = nullptr;  // lines x 80, line 1 first
  int lines = 0;
  // Columns x1..x2 of lines y1..last, already within the picture; last 0:
  // nothing to write but the record.
  int x1 = 1, y1 = 1, x2 = kScreenCols, last = 0;
};

struct WriteOptions {
  uint8_t ClearScreen = 2;  // 0 clear the screen first, 1 home the cursor, 2 neither
  uint8_t ExtraLines = 0;   // line ends after the picture
  uint8_t BlankFore = 7, BlankBack = 0;
  int MAXANSISTRINGLENGTH = 255;  // physical ANSI lines stay below it
  bool FORCEASCIICR = true;       // a full line gets a line end all the same
  // The record to append (none when null or switched off); its iCE mode
  // also tells the ANSI writer how blanks differ.
  const SauceRecord* sauce = nullptr;
  const MusicBuffer* music = nullptr;  // the tune to write (ANSI); null: none
  // The animated forms: the cells in the order they appear (null or empty:
  // the file stays empty), blanks left out where a cleared screen shows
  // them already, and a byte that goes first (0: none).
  const std::vector<SequencePos>* sequence = nullptr;
  bool COMPRESSANIMATION = true;
  uint8_t DISABLEMOREPROMPTINANIM = 0;
  // The palette and font the picture came with, written back by an XBin
  // save (null: none), and the width its file stated (0: none), which a
  // save of the whole width keeps when nothing lies beyond it.
  const PaletteAndFont* look = nullptr;
  int declaredColumns = 0;
  bool utf8Record = false;  // a UTF-8 ANSI file gets the record too (terminals show it as text)
};

inline Cell AreaCell(const PictureArea& a, int x, int y) {
  return a.cells[static_cast<size_t>(y - 1) * kScreenCols + static_cast<size_t>(x - 1)];
}

// Brings a rectangle within a picture of `lines` lines: columns x1..x2
// within 1..80 and y1 at least 1. The last line to write is y2, or
// lastUsed when y2 is 0, and no further than the picture's last line.
PictureArea ClampArea(const Cell* cells, int lines, int x1, int y1, int x2, int y2, int lastUsed);
// The last line of the picture with a character or a background other than
// blankBack; 0 when there is none.
int LastUsedCellLine(const Cell* cells, int lines, uint8_t blankBack);
// The lines from y1 to last that a record counts (0 when nothing is written).
inline int AreaLines(const PictureArea& a) { return a.last > 0 ? a.last - a.y1 + 1 : 0; }

// Appends the record, when there is one and it is switched on: byte 26,
// its comments, and the record with the picture's size in bytes, the file
// type and the line count.
void AppendSauce(ByteSink& out, const SauceRecord* record, uint32_t pictureSize, uint8_t fileType, int lines);
// The same for any data type, with TInfo1 given (see SauceTrailerOf).
void AppendSauceOf(ByteSink& out, const SauceRecord* record, uint32_t pictureSize, uint8_t dataType,
                   uint8_t fileType, uint16_t tinfo1, int lines);
// The iCE mode the record gives the area.
inline bool RecordIceColours(const WriteOptions& options) {
  return options.sauce != nullptr && options.sauce->present && options.sauce->IceColours();
}
// The columns a writer of a stated width writes: the width the file had
// when the area is the page's whole width and nothing lies beyond it in the
// lines written (a blank in the blank colours does not count), otherwise
// the area's width.
int WrittenColumns(const PictureArea& area, const WriteOptions& options);
