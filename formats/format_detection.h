// Chooses the reader for a file of any extension, in this order: a header
// that names the format (XBin, Tundra Draw, iCE Draw), the SAUCE record's
// data type (binary text, XBin) or file type (PCBoard, Tundra Draw), the
// extension of the formats that have no header (BIN, ADF), and then the first
// byte that one of the formats claims (an escape makes it ANSI, an Avatar
// control byte ^V or ^Y Avatar, an @X colour code PCBoard); with none it is
// plain text. ANSI and plain text whose bytes are UTF-8 text are read as
// UTF-8 ANSI.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/byte_source.h"
#include "formats/picture_formats.h"
#include "formats/sauce_record.h"

using DetectedFormat = PictureFormat;

// Only the first bytes of a file are looked at.
constexpr size_t kDetectionWindow = 5000;

// The format of a file that begins with these bytes (those past the window
// do not count), has this record (not present: none) and this extension
// (empty: none).
DetectedFormat DetectPictureFormat(const uint8_t* data, size_t size, const SauceRecord& record, std::string_view ext);
// The same for a file of no record and no extension.
DetectedFormat DetectFileFormat(const uint8_t* data, size_t size);

// The format of the picture bytes in, from its first bytes (the window);
// reading goes on from there.
DetectedFormat DetectSourceFormat(ByteSource& in, const SauceRecord& record = {}, std::string_view ext = {});
