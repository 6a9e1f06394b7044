// Chooses the reader for a file of any extension by its contents: the first
// byte that one of the formats claims decides (an escape makes it ANSI, an
// Avatar control byte ^V or ^Y makes it Avatar); with none it is plain text.
#pragma once
#include <cstddef>
#include <cstdint>

#include "formats/byte_source.h"
#include "formats/picture_formats.h"

using DetectedFormat = PictureFormat;

// Only the first bytes of a file are looked at.
constexpr size_t kDetectionWindow = 5000;

// The format of a file that begins with these bytes (those past the window
// do not count).
DetectedFormat DetectFileFormat(const uint8_t* data, size_t size);

// The format of the picture bytes in, from its first bytes (the window);
// reading goes on from there.
DetectedFormat DetectSourceFormat(ByteSource& in);
