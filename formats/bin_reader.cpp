/*
 * Reads BIN cells, a character byte then an attribute byte, into the target through a CellFiller
 * at the width BinColumns gives.
 */
#include "formats/bin_reader.h"

#include "formats/binary_picture.h"

int BinColumns(const SauceRecord& r) {
  if (!r.present) return kBinDefaultColumns;
  // The file type holds half the width: a file type of 80 gives 160 columns.
  if (r.dataType == kSauceDataBinaryText && r.fileType > 0) return r.fileType * 2;
  if (r.tinfo1 > 0) return r.tinfo1;
  return kBinDefaultColumns;
}

PictureRead ReadBin(ByteSource& in, PictureTarget& t, const ReadOptions&) {
  const int width = BinColumns(t.sauce);
  t.declaredColumns = width;
  CellFiller fill(t, width);
  // Straight from the source's window: no copy of the file is needed.
  while (!in.EndOfInput && !fill.Stopped()) {
    const uint8_t ch = ReadByte(in);
    // A lone last byte ends the read with a problem, and its cell is not put.
    if (in.EndOfInput) {
      t.problem = "The BIN file ends in the middle of a cell";
      break;
    }
    fill.Put(MakeCell(ch, ReadByte(in)));
  }
  EndTargetRead(t);
  return {fill.Lines() + 1, !fill.Stopped()};
}
