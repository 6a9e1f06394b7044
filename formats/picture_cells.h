// A picture as the renderers take it: the cells of its lines, 80 to a line,
// and how the blink bit of a cell's attribute is to be shown.
#pragma once
#include "platform/cell.h"

struct PictureCells {
  const Cell* cells = nullptr;  // lines x 80, line 1 first
  int lines = 0;
  // True: the blink bit selects a bright background (iCE colours). False:
  // the cell blinks; a still picture shows it in its visible phase, the
  // foreground on the background of colours 0..7.
  bool iceColours = false;
};

// The foreground and background colour (0..15) a cell's attribute shows.
inline int ShownForeground(Attr attr) { return attr & 15; }
inline int ShownBackground(Attr attr, bool iceColours) { return iceColours ? (attr >> 4) & 15 : (attr >> 4) & 7; }
