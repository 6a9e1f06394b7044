// The "Saveoptions" popup: file name, the formats to write with their
// extensions, the line ends after the picture, what the file begins with,
// and animation, confirmed on its last line.
#pragma once
#include "core/file_info.h"

// mode 'F' for a page, 'B' for a block (no COM file and no animation then).
// Starts on the file name when f is NONAME or its name is unconfirmed,
// otherwise on "Confirm Settings". True when confirmed; on Esc false with f
// as it was.
bool SaveOptionsDialog(char mode, FileInfo& f);

// Whether an animation sequence is in memory, which the Animation option
// needs. None can be made yet, so the option stays off.
bool AnimationInMemory();
