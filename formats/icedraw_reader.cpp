/*
 * Reads a whole iCE Draw stream into the target. After checking the header it takes the width from
 * the corners and splits the fixed trailer off the end into the look's font and palette. It maps
 * that palette to VGA colours and decodes the cell pairs and runs between header and trailer
 * through a CellFiller. Problems are recorded on the target rather than returned.
 */
#include "formats/icedraw_reader.h"

#include <algorithm>
#include <string>

#include "formats/binary_picture.h"

PictureRead ReadIceDraw(ByteSource& in, PictureTarget& t, const ReadOptions&) {
  const std::vector<uint8_t> bytes = TakeAllBytes(in);
  const uint8_t* b = bytes.data();
  const size_t size = bytes.size();
  t.iceFromStream = true;
  // An early refusal records its problem and closes the target read before returning.
  auto finish = [&t](const std::string& problem) {
    t.problem = problem;
    EndTargetRead(t);
    return PictureRead{1, true};
  };
  if (size < kIceDrawHeaderSize || b[0] != 4 || b[1] != '1' || b[2] != '.')
    return finish("Not an iCE Draw file: its header is missing or cut short");
  // Little-endian corners at offsets 4 and 8: x1 0 and x2 79 give 80 columns.
  const int x1 = LittleU16(b + 4), x2 = LittleU16(b + 8);
  if (x2 < x1) return finish("The iCE Draw header gives a picture of no width");
  const int width = x2 - x1 + 1;
  t.declaredColumns = width;
  size_t end = size;
  // A file too short for the trailer treats every byte after the header as cells.
  if (size >= kIceDrawHeaderSize + kIceDrawTrailerSize) {
    end = size - kIceDrawTrailerSize;
    // 4096 bytes: 256 glyphs of 16 rows, one byte per row.
    t.look.font.assign(b + end, b + end + 4096);
    t.look.fontHeight = 16;
    t.look.palette.assign(b + end + 4096, b + size);
    t.fontIgnored = !IsVgaFont(t.look);
    if (std::any_of(t.look.palette.begin(), t.look.palette.end(), [](uint8_t v) { return v > 63; }))
      t.problem = "The palette has values above 63; they are shown as 63";
  } else {
    t.problem = "The iCE Draw file is cut short: its font and palette are missing";
  }
  const PaletteMaps maps = MapPaletteToVga(t.look, true);
  if (!maps.exact) t.coloursApproximated = true;

  CellFiller fill(t, width);
  size_t at = kIceDrawHeaderSize;
  // at never passes end, because runs advance by 6 only after the length check and pairs advance
  // by 2.
  while (end - at >= 2 && !fill.Stopped()) {
    if (b[at] == 1 && b[at + 1] == 0) {  // a run
      // A run needs the marker, a 16-bit count and a cell, 6 bytes in all; an earlier problem
      // message is kept.
      if (end - at < 6) {
        if (t.problem.empty()) t.problem = "A run of the iCE Draw file is cut short";
        break;
      }
      fill.Repeat(MakeCell(b[at + 4], VgaAttr(maps, b[at + 5], true)), LittleU16(b + at + 2));
      at += 6;
    } else {
      fill.Put(MakeCell(b[at], VgaAttr(maps, b[at + 1], true)));
      at += 2;
    }
  }
  EndTargetRead(t);
  return {fill.Lines() + 1, !fill.Stopped()};
}
