// Chooses the reader for a file of any extension by its contents: the first
// escape byte makes it ANSI, the first Avatar control byte (^V or ^Y) makes
// it Avatar, whichever comes first; with neither it is plain text.
#pragma once
#include <cstddef>
#include <cstdint>

enum class DetectedFormat { Ansi, Avatar, Ascii };

// Only the first bytes of a file are looked at.
constexpr size_t kDetectionWindow = 5000;

// The format of a file that begins with these bytes (those past the window
// do not count).
DetectedFormat DetectFileFormat(const uint8_t* data, size_t size);

// The format of the file open for reading in BufferedFile, from its first
// picture bytes (never its SAUCE record); reading goes on from there.
DetectedFormat DetectOpenFile();

// Reads the start of Dir + Name + "." + LastExt of CurrentFile, makes LastExt
// the extension of the format found, and loads the file with that format's
// reader. False when the file cannot be opened or read.
bool DetectFormat();
