/*
 * Reads the whole ArtWorx file into memory, copies sixteen entries of its 64-colour palette and
 * its 16-pixel font into the target's look, maps that palette to the nearest VGA colours, then
 * feeds two-byte cells (character, attribute) through a CellFiller 80 to a line.
 */
#include "formats/artworx_reader.h"

#include <algorithm>
#include <array>

#include "formats/binary_picture.h"

namespace {

constexpr size_t kEgaPaletteBytes = 64 * 3;
constexpr size_t kFontBytes = 256 * 16;
// The EGA palette entries the 16 text colours use.
constexpr int kTextEntries[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

}  // namespace

PictureRead ReadArtWorx(ByteSource& in, PictureTarget& t, const ReadOptions&) {
  const std::vector<uint8_t> bytes = TakeAllBytes(in);
  const size_t size = bytes.size();
  t.iceFromStream = true;
  // The version byte, 192 palette bytes and 4096 font bytes must all be there; a shorter file
  // yields no picture.
  if (size < 1 + kEgaPaletteBytes + kFontBytes) {
    t.problem = "The ArtWorx file is cut short before its cells: there is no picture";
    EndTargetRead(t);
    return {1, true};
  }
  const uint8_t* palette = bytes.data() + 1;
  // Each entry is three bytes, so entry 20 is read from bytes 60 to 62 of the palette.
  for (int entry : kTextEntries)
    for (int k = 0; k < 3; ++k) t.look.palette.push_back(palette[entry * 3 + k]);
  if (std::any_of(t.look.palette.begin(), t.look.palette.end(), [](uint8_t v) { return v > 63; }))
    t.problem = "The palette has values above 63; they are shown as 63";
  t.look.font.assign(palette + kEgaPaletteBytes, palette + kEgaPaletteBytes + kFontBytes);
  t.look.fontHeight = 16;
  t.fontIgnored = !IsVgaFont(t.look);
  const PaletteMaps maps = MapPaletteToVga(t.look, true);
  if (!maps.exact) t.coloursApproximated = true;

  CellFiller fill(t, kScreenCols);
  size_t at = 1 + kEgaPaletteBytes + kFontBytes;
  for (; size - at >= 2 && !fill.Stopped(); at += 2) fill.Put(MakeCell(bytes[at], VgaAttr(maps, bytes[at + 1], true)));
  // A lone last byte is left by the loop; it is reported only when no earlier problem was
  // recorded.
  if (at < size && !fill.Stopped() && t.problem.empty()) t.problem = "The ArtWorx file ends in the middle of a cell";
  EndTargetRead(t);
  return {fill.Lines() + 1, !fill.Stopped()};
}
