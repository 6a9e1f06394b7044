// Reads a BIN file, the text screen's memory as it is: a character and an
// attribute for each cell, line after line. Its width comes from the SAUCE
// record (binary text keeps it in the file type, a character record in
// TInfo1), 160 columns when there is none; iCE colours from the record's
// flag. A picture wider than 80 columns keeps its first 80 and its width in
// declaredColumns.
#pragma once
#include "formats/byte_source.h"
#include "formats/picture_target.h"

constexpr int kBinDefaultColumns = 160;

// The width a record gives a BIN file.
int BinColumns(const SauceRecord& record);

PictureRead ReadBin(ByteSource& in, PictureTarget& target, const ReadOptions& options);
