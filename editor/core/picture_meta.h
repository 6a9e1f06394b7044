// What a page keeps about its picture beyond the cells and the file record:
// the SAUCE record it was loaded with (or was given), and what a load had to
// leave out, so that a save over the same file can warn. The current page's
// lives in PageStore (CurrentMeta), the others' in their Page records.
//
// A page is in iCE mode when its record is switched on and says so: the
// blink bit of every cell is then shown as a bright background, and the
// mode is saved with the record.
#pragma once
#include <string>

#include "formats/palette_and_font.h"
#include "formats/sauce_record.h"

struct PictureMeta {
  SauceRecord Sauce;     // present = false: no record is written
  std::string CutFrom;   // the file a load could not hold whole; empty when nothing was cut
  std::string WideFrom;  // the file whose record declares more than 80 columns
  int WideColumns = 0;   // those columns
  int DeclaredColumns = 0;  // the width the picture's file stated (XBin, BIN); 0: none
  PaletteAndFont Look;      // the palette and font its file brought, for an XBin save

  bool operator==(const PictureMeta&) const = default;
};

// The current page shows and saves iCE colours.
bool PageIceColours();
// The backgrounds a colour chooser offers for the current page: 16 in iCE
// mode (the blink bit is the bright half), 8 otherwise.
int BackgroundCount();
// Hands the current page's mode to the machine, which shows the screen with
// bright backgrounds while it is on; and its letter spacing, which a window
// may follow (9-pixel cells).
void SyncIceColours();
// A fresh record, switched on, for a page that had none: dated today, every
// text field empty.
SauceRecord NewSauceRecord();
// Today's date as a record holds it: CCYYMMDD.
std::string SauceDateToday();
