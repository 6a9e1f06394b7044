// Loads an Avatar file into the current page: the control codes the writer
// makes and the cursor moves, and, as for ANSI files, what the file says
// about clearing the screen, the line ends after the picture, animation and
// the order in which it writes the cells.
#pragma once
#include <cstdint>

// Loads Dir + Name + "." + AvatarExt of CurrentFile into the current page,
// with the status-row messages, the truncation notice and a fresh undo copy.
// False, with nothing changed, when the file cannot be opened.
bool ReadAvatarFile();

// The reading loop alone, on the file already opened through BufferedFile,
// into the current page (which the caller has cleared) with attribute attr
// to begin with. It updates CurrentFile (ClearScreen, ExtraLines), the blank
// colours, the write order and the status-row indicator. The page grows to
// hold a taller picture; gPictureLoad says what could not be held. The
// result is the cursor line after the last byte.
int ReadAvatarStream(uint8_t attr);
