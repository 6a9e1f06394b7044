/*
 * Parses an XBin file, held wholly in memory, into a picture target. It reads the header, then the
 * optional palette and font into t.look, then the cells, raw or run-length compressed. Each cell
 * goes through a CellFiller after its attribute is mapped through a 256-entry table to VGA
 * colours. Fatal errors go through finish, which ends the target read and reports one line.
 */
#include "formats/xbin_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "formats/binary_picture.h"

namespace {

// The attribute each of the file's attributes becomes.
std::array<uint8_t, 256> AttrTable(const PaletteAndFont& look, bool ice) {
  // Built once per read, so each cell's attribute costs a single lookup instead of a palette
  // mapping.
  const PaletteMaps maps = MapPaletteToVga(look, ice);
  std::array<uint8_t, 256> table{};
  for (int a = 0; a < 256; ++a) table[static_cast<size_t>(a)] = VgaAttr(maps, static_cast<uint8_t>(a), ice);
  return table;
}

}  // namespace

PictureRead ReadXBin(ByteSource& in, PictureTarget& t, const ReadOptions&) {
  const std::vector<uint8_t> bytes = TakeAllBytes(in);
  const uint8_t* b = bytes.data();
  const size_t size = bytes.size();
  auto finish = [&t](std::string problem) {
    // An earlier problem, such as the palette warning, is kept over a later one.
    if (t.problem.empty()) t.problem = std::move(problem);
    EndTargetRead(t);
    return PictureRead{1, true};
  };
  if (size < 4 || std::memcmp(b, "XBIN", 4) != 0) return finish("Not an XBin file: it does not begin with XBIN");
  if (size < kXBinHeaderSize) return finish("The XBin header is cut short: there is no picture");
  // Width and height are little-endian 16-bit values at bytes 5–6 and 7–8.
  const int width = LittleU16(b + 5), height = LittleU16(b + 7);
  const int fontHeight = b[9];
  const uint8_t flags = b[10];
  size_t at = kXBinHeaderSize;
  t.declaredColumns = width;
  const bool ice = (flags & kXBinNonBlink) != 0;
  t.iceFromStream = ice;

  if (flags & kXBinPalette) {
    // The subtraction cannot wrap: at never exceeds size at this point.
    if (size - at < kPaletteBytes) return finish("The XBin palette is cut short: there is no picture");
    t.look.palette.assign(b + at, b + at + kPaletteBytes);
    at += kPaletteBytes;
    if (std::any_of(t.look.palette.begin(), t.look.palette.end(), [](uint8_t v) { return v > 63; }))
      t.problem = "The palette has values above 63; they are shown as 63";
  }
  if (flags & kXBinFont) {
    if (fontHeight < 1 || fontHeight > 32) return finish("The XBin font is " + std::to_string(fontHeight) +
                                                         " pixels high (1 to 32 are possible): there is no picture");
    // For example, a 16-pixel font with 512 characters takes 16 × 512 = 8192 bytes.
    const size_t fontBytes = static_cast<size_t>(fontHeight) * ((flags & kXBin512Chars) ? 512 : 256);
    if (size - at < fontBytes) return finish("The XBin font is cut short: there is no picture");
    t.look.font.assign(b + at, b + at + fontBytes);
    t.look.fontHeight = static_cast<uint8_t>(fontHeight);
    at += fontBytes;
    // The font is still kept in the look; only the flag says it is not the VGA font.
    t.fontIgnored = !IsVgaFont(t.look);
  }
  if (!MapPaletteToVga(t.look, ice).exact) t.coloursApproximated = true;
  // A zero width or height ends the target with no cells and reports one line.
  if (width == 0 || height == 0) {
    EndTargetRead(t);
    if (t.problem.empty()) t.problem = "The XBin holds no picture (" + std::to_string(width) + " x " +
                                       std::to_string(height) + " cells)";
    return {1, true};
  }

  const std::array<uint8_t, 256> attr = AttrTable(t.look, ice);
  auto cell = [&attr](uint8_t ch, uint8_t a) { return MakeCell(ch, attr[a]); };
  CellFiller fill(t, width);
  // 64-bit, so 65535 × 65535 cells cannot overflow.
  const uint64_t total = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  uint64_t done = 0;
  bool pastEnd = false;
  if (!(flags & kXBinCompressed)) {
    // Two bytes per cell. The loop stops at the cell count, when fewer than two bytes remain, or
    // when the filler stops.
    for (; done < total && size - at >= 2 && !fill.Stopped(); ++done, at += 2) fill.Put(cell(b[at], b[at + 1]));
  } else {
    while (done < total && at < size && !fill.Stopped()) {
      const uint8_t head = b[at++];
      // The top two bits give the type and the low six give count - 1, so a run covers 1 to 64
      // cells. For example, head 0xC5 is type 3 with count 6.
      const int type = head >> 6;
      uint32_t count = (head & 63u) + 1;
      // A run longer than the cells left is shortened and noted as a problem afterwards.
      if (count > total - done) {
        count = static_cast<uint32_t>(total - done);
        pastEnd = true;
      }
      // Bytes the run needs after its head: what the type repeats and what it does not.
      const size_t need = type == 0 ? 2 * static_cast<size_t>(count) : type == 3 ? 2 : 1 + static_cast<size_t>(count);
      if (size - at < need) {
        at = size;  // cut short inside the run: what it has is not trusted
        break;
      }
      switch (type) {
        case 0:
          for (uint32_t i = 0; i < count; ++i, at += 2) fill.Put(cell(b[at], b[at + 1]));
          break;
        case 1: {  // one character, an attribute for each cell
          const uint8_t ch = b[at++];
          for (uint32_t i = 0; i < count; ++i) fill.Put(cell(ch, b[at++]));
          break;
        }
        case 2: {  // one attribute, a character for each cell
          const uint8_t a = b[at++];
          for (uint32_t i = 0; i < count; ++i) fill.Put(cell(b[at++], a));
          break;
        }
        default:
          // Type 3: one character and attribute pair, repeated count times.
          fill.Repeat(cell(b[at], b[at + 1]), count);
          at += 2;
          break;
      }
      done += count;
    }
  }
  if (done < total && !fill.Stopped() && t.problem.empty())
    t.problem = "The XBin ends early: " + std::to_string(fill.Lines()) + " of its " + std::to_string(height) +
                " lines were read";
  if (pastEnd && t.problem.empty()) t.problem = "A compressed run of the XBin went past its last cell";
  EndTargetRead(t);
  // Lines are capped at kMaxPictureLines. Completeness is false when the filler stopped early.
  return {std::min(fill.Lines(), kMaxPictureLines) + 1, !fill.Stopped()};
}
