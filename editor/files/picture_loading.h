// The editor's picture loads: the file CurrentFile names, read with the
// format's reader into a target, which then becomes the current page with
// the status-row messages, the notices, the music fanfare and a fresh undo
// copy.
#pragma once
#include "formats/picture_formats.h"

// Loads Dir + Name + "." + the format's extension of CurrentFile into the
// current page. False, with nothing changed, when the file cannot be opened.
bool LoadPictureFile(const PictureFormatEntry& format);
bool ReadAnsiFile();
bool ReadAvatarFile();
bool ReadAsciiFile();

// Reads the start of Dir + Name + "." + LastExt of CurrentFile, makes LastExt
// the extension of the format found, and loads the file with that format's
// reader. False when the file cannot be opened or read.
bool DetectFormat();
