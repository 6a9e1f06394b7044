// Before a page is saved animated: a picture with cells the sequence never
// writes would show up incomplete, and the user decides what to do.
#pragma once
#include <vector>

#include "formats/write_order.h"
#include "platform/screen_memory.h"

// The first used cell (a character other than a blank, or a background
// other than blankBack) of lines 1..lines whose position is no entry of
// the sequence; false when every used cell is in it.
bool FindUnanimatedCell(const Cell* cells, int lines, uint8_t blankBack, const std::vector<SequencePos>& sequence,
                        SequencePos* found = nullptr);

enum class AnimationWarningChoice { Save = 0, Abort = 1, SaveOptions = 2 };

// Nothing shown and Save when every used cell of the current page is in
// the sequence; otherwise the warning, until Space (save anyway), Esc
// (abort) or Enter (back to the save options).
AnimationWarningChoice AnimationWarning();
