// The "Saveoptions" popup: file name, the formats to write with their
// extensions, the line ends after the picture, what the file begins with,
// animation and the SAUCE record, confirmed on its last line.
#pragma once
#include "common/file_info.h"

// mode 'F' for a page, 'B' for a block (no COM file and no animation then).
// Starts on the file name when f is NONAME, its name is unconfirmed or it
// would write over the file of a picture wider than 80 columns, otherwise on
// "Confirm Settings". In page mode F4 edits the page's SAUCE record (row 9),
// which is kept when the options are confirmed. F3 steps the further format
// of row 10 through XBin, BIN, PCBoard, UTF-8 ANSI and off. True when confirmed; on Esc
// false with f and the record as they were.
bool SaveOptionsDialog(char mode, FileInfo& f);

// Whether an animation sequence is in memory, which the Animation option
// needs. None can be made yet, so the option stays off.
bool AnimationInMemory();
