// What a picture reader fills, and the settings it reads by. The reader
// never sees the editor's page: it fills these cells, grows them for a
// taller picture, and notes what it found on the way (iCE colours, music,
// what it had to cut, the clear-screen mode, the line ends after the
// picture, the order in which the file wrote the cells). The load command
// then copies the target into the page and tells the user what it found.
//
// A picture taller than the target makes it grow, line by line as needed,
// up to kMaxPictureLines lines while the growth check allows it; only what
// lies beyond is cut.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/write_order.h"
#include "formats/sauce_record.h"
#include "formats/music_buffer.h"
#include "formats/palette_and_font.h"
#include "platform/cell.h"

// The tallest picture a read keeps; a taller one is cut there.
constexpr int kMaxPictureLines = 9999;

// A form feed among a file's first bytes (this many) clears the screen
// whatever Process12 says: the code a writer puts first.
constexpr size_t kEarlyClearBytes = 9;

// The settings a reader consults.
struct ReadOptions {
  int TABSIZE = 3;         // tab stops every TABSIZE columns
  bool Process12 = false;  // a clear-screen code anywhere clears, not only at the start
};

struct PictureTarget {
  std::vector<Cell> cells;  // lines x 80, line 1 first
  int lines = 0;
  // Asked before the target grows to `lines` lines (the editor's memory
  // check, which grows the page along); null: it may always grow.
  bool (*mayGrow)(int lines) = nullptr;

  // The blank colours: new and cleared cells get them, and the reader starts
  // in them. A clear-screen code in the file changes them.
  uint8_t blankFore = 7, blankBack = 0;

  // What the read found.
  SauceRecord sauce;           // the record after the picture bytes (set by whoever opened them)
  bool growthRefused = false;  // the growth check said no: the target keeps its size
  bool cut = false;            // a cell or position lay beyond what the target could hold
  bool iceFromStream = false;  // ESC[?33h was the stream's last word on iCE colours
  uint8_t clearScreen = 2;     // 0 the file clears the screen, 1 it homes the cursor, 2 neither
  uint8_t extraLines = 0;      // line ends after the last used line
  bool cursorPlaced = false;   // the file positions the cursor itself (shown as [ANIMATED])
  bool musicFound = false;     // ANSI music (shown as [MUSIC]; the tune is in music)
  bool coloursApproximated = false;  // colours beyond the 16 became the nearest PC colours
  PaletteAndFont look;         // the palette and font the file brought (XBin, ArtWorx, iCE Draw)
  int declaredColumns = 0;     // the width the file states (XBin header, BIN record); 0: none
  bool fontIgnored = false;    // the file's own font is kept, the VGA font shown
  int unmappedChars = 0;       // UTF-8 characters code page 437 lacks, shown as the nearest or "?"
  std::string problem;         // what was wrong with the file, for the user; empty: nothing
  MusicBuffer music;
  WriteOrderState order;       // the cells the file wrote, in order; AnimatedFile
};

// How a read ended.
struct PictureRead {
  int line = 1;           // the cursor line after the last byte
  bool complete = false;  // every byte was read (not stopped by a line past the limit)
};

// The blank cell of the target's colours.
inline Cell TargetBlank(const PictureTarget& t) {
  return MakeCell(' ', static_cast<uint8_t>(t.blankFore + 16 * t.blankBack));
}

// A cleared target of `lines` lines in the given blank colours, with room
// for the whole write order.
void StartTarget(PictureTarget& t, int lines, uint8_t blankFore, uint8_t blankBack);
// Every cell blank in the target's colours.
void ClearTarget(PictureTarget& t);
// The last line the read may reach: kMaxPictureLines while the target may still grow,
// otherwise its own last line.
inline int TargetLineLimit(const PictureTarget& t) { return t.growthRefused ? t.lines : kMaxPictureLines; }
// Grows the target to `line` lines (up to the limit) when mayGrow allows;
// otherwise the target keeps its size from now on. False, with the read
// counted as cut, when it did not grow.
bool GrowTarget(PictureTarget& t, int line);
// Makes the target hold `line`, growing it when needed and allowed. False,
// with the read counted as cut, when it cannot.
inline bool ReachTargetLine(PictureTarget& t, int line) {
  if (line <= t.lines) return true;
  // Past the limit nothing more is asked: this is every cell of a file far
  // longer than a picture can be.
  if (line > TargetLineLimit(t)) {
    t.cut = true;
    return false;
  }
  return GrowTarget(t, line);
}
// Ends a read: the cells keep no spare room behind the last line, which
// growing line by line leaves.
inline void EndTargetRead(PictureTarget& t) { t.cells.shrink_to_fit(); }
// Stores a cell and records its position in the write order. A line below
// the target makes it grow while it may; other positions outside (columns
// past 80 of a wider picture among them) are ignored.
void PutTargetCell(PictureTarget& t, int col, int line, Cell cell);

// The last column a tab at col covers: the tab stops lie every TABSIZE
// columns, the next text goes in the column after.
inline int TabStopEnd(int col, int tabSize) {
  const int size = tabSize > 0 ? tabSize : 1;
  return size * ((col - 1) / size + 1);
}

// Columns a record declares when more than 80 (character data by TInfo1,
// binary text by its file type); 0 otherwise.
int WideColumns(const SauceRecord& record);
// The notices a read leaves beyond the cut, the approximated colours and the
// width: what was wrong with the file, a font not shown, characters code
// page 437 lacks.
std::vector<std::string> ReadNotices(const PictureTarget& t);
// Where the lines of the picture wrap: the width its record declares when
// wider than 80 (the columns past 80 are left out), otherwise 80.
inline int LineWidth(const PictureTarget& t) {
  const int wide = WideColumns(t.sauce);
  return wide > 0 ? wide : kScreenCols;
}
