// Loads a plain text file into the current page in the blank colours.
#pragma once
#include <cstdint>

// Loads Dir + Name + "." + AsciiExt of CurrentFile into the current page,
// with the status-row messages, the truncation notice and a fresh undo copy.
// False, with nothing changed, when the file cannot be opened.
bool ReadAsciiFile();

// The reading loop alone, on the file already opened through BufferedFile,
// into the current page (which the caller has cleared) in attribute attr.
// It updates CurrentFile (ClearScreen, ExtraLines) and the write order. The
// page grows to hold a taller picture; gPictureLoad says what could not be
// held. The result is the cursor line after the last byte.
int ReadAsciiStream(uint8_t attr);
