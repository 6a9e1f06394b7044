// What one picture load finds out besides the cells, shared by the ANSI,
// Avatar and ASCII reading loops: whether the page had to grow, whether
// anything lay beyond what it could hold, and whether the stream switched
// iCE colours on. Afterwards the record the file carried and these findings
// become the current page's PictureMeta.
//
// A picture taller than the page makes the page grow to fit, up to 255
// lines, while the memory check allows it; only what lies beyond is cut.
#pragma once
#include <string>

#include "formats/sauce_record.h"

struct PictureLoadState {
  bool growthRefused = false;  // the memory check said no: the page keeps its size
  bool cut = false;            // a cell or position lay beyond what the page could hold
  bool iceFromStream = false;  // ESC[?33h was the stream's last word on iCE colours
};

extern PictureLoadState gPictureLoad;

// Every reading loop starts with this.
void ResetPictureLoad();
// The last line the load may reach: 255 while the page may still grow,
// otherwise the page's own last line.
int LoadLineLimit();
// Makes the current page hold `line`, growing it when needed and allowed.
// False, with the load counted as cut, when it cannot.
bool ReachLoadLine(int line);

// After the reading loop, with the file still open: its SAUCE record, the
// iCE mode and what was cut become the current page's. path names the file
// for the warnings of a later save over it (empty: none).
void AdoptLoadedPicture(const std::string& path);

// Columns a record declares for character data when more than 80; 0 otherwise.
int WideColumns(const SauceRecord& record);
