/*
 * Writes a picture area as XBin. Each line's cells are mapped to file attributes and collected
 * both raw and run-length compressed. Whichever is smaller is written after the header, palette
 * and font, and a SAUCE record is appended. CompressLine picks one of four run types at each
 * position, each covering at most 64 cells.
 */
#include "formats/xbin_writer.h"

#include <string>
#include <vector>

#include "formats/xbin_reader.h"

namespace {

// count - 1 must fit the six low bits of a run head.
constexpr uint32_t kMaxRun = 64;

// Low byte first, as the reader's LittleU16 expects.
void PutU16(std::string& s, int v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

// One line's cells as runs: a run head (type in the top two bits, count - 1
// below) and the bytes the type keeps. Identical cells repeat both bytes,
// cells of one character or one attribute repeat that byte, anything else is
// written as it is.
void CompressLine(const std::vector<Cell>& line, std::string& out) {
  const size_t n = line.size();
  // Returns the length of the run of cells from i whose key matches line[i]: at least 1, at most
  // kMaxRun.
  auto same = [&](size_t i, auto key) {
    size_t k = i + 1;
    while (k < n && k - i < kMaxRun && key(line[k]) == key(line[i])) ++k;
    return k - i;
  };
  auto whole = [](Cell c) { return c; };
  auto ch = [](Cell c) { return CellChar(c); };
  auto attr = [](Cell c) { return CellAttr(c); };
  // Used to end a literal run where a compressed one would pay off. Two identical cells take 3
  // bytes instead of 6 as literals. Three cells with one character or attribute take 5 bytes
  // instead of 7.
  auto startsRun = [&](size_t i) {
    return i + 1 < n && (same(i, whole) >= 2 || same(i, ch) >= 3 || same(i, attr) >= 3);
  };
  size_t i = 0;
  while (i < n) {
    const size_t both = same(i, whole), chars = same(i, ch), attrs = same(i, attr);
    // For example, five identical cells become head 0xC4, the character and the attribute: 3 bytes
    // instead of 10.
    if (both >= 2) {
      out += static_cast<char>(0xC0 | (both - 1));
      out += static_cast<char>(CellChar(line[i]));
      out += static_cast<char>(CellAttr(line[i]));
      i += both;
    } else if (chars >= 3 && chars >= attrs) {
      out += static_cast<char>(0x40 | (chars - 1));
      out += static_cast<char>(CellChar(line[i]));
      for (size_t k = i; k < i + chars; ++k) out += static_cast<char>(CellAttr(line[k]));
      i += chars;
    } else if (attrs >= 3) {
      out += static_cast<char>(0x80 | (attrs - 1));
      out += static_cast<char>(CellAttr(line[i]));
      for (size_t k = i; k < i + attrs; ++k) out += static_cast<char>(CellChar(line[k]));
      i += attrs;
    } else {
      // A literal run grows until a compressed run could start or 64 cells are reached.
      size_t k = i + 1;
      while (k < n && k - i < kMaxRun && !startsRun(k)) ++k;
      // Type 0 leaves the top bits zero, so the head is just count - 1.
      out += static_cast<char>(k - i - 1);
      for (size_t j = i; j < k; ++j) {
        out += static_cast<char>(CellChar(line[j]));
        out += static_cast<char>(CellAttr(line[j]));
      }
      i = k;
    }
  }
}

}  // namespace

size_t WriteXBin(const PictureArea& area, const WriteOptions& options, ByteSink& out) {
  const uint32_t start = out.BytesWritten;
  const int width = WrittenColumns(area, options);
  const int lines = AreaLines(area);
  const bool ice = RecordIceColours(options);
  static const PaletteAndFont kNone;
  const PaletteAndFont& look = options.look != nullptr ? *options.look : kNone;
  const PaletteInverse inverse = InversePaletteMaps(look, ice);
  // The attribute is foreground plus 16 × background, for padding columns past x2.
  const Cell blank = MakeCell(' ', static_cast<uint8_t>(options.BlankFore + 16 * options.BlankBack));

  std::string raw, packed;
  std::vector<Cell> line(static_cast<size_t>(width));
  raw.reserve(static_cast<size_t>(width) * static_cast<size_t>(lines) * 2);
  // Every line's cells are kept in both forms, so the choice can be made once the whole area has
  // been seen.
  for (int y = area.y1; lines > 0 && y <= area.last; ++y) {
    for (int i = 0; i < width; ++i) {
      const int x = area.x1 + i;
      const Cell c = x <= area.x2 ? AreaCell(area, x, y) : blank;
      line[static_cast<size_t>(i)] = MakeCell(CellChar(c), FileAttr(inverse, CellAttr(c), ice));
      raw += static_cast<char>(CellChar(line[static_cast<size_t>(i)]));
      raw += static_cast<char>(CellAttr(line[static_cast<size_t>(i)]));
    }
    CompressLine(line, packed);
  }
  // Compression is used only when strictly smaller; on a tie the raw cells are written.
  const bool compress = packed.size() < raw.size();

  uint8_t flags = 0;
  if (look.HasPalette()) flags |= kXBinPalette;
  if (look.HasFont()) flags |= kXBinFont;
  if (look.HasFont() && look.Font512()) flags |= kXBin512Chars;
  if (compress) flags |= kXBinCompressed;
  if (ice) flags |= kXBinNonBlink;
  std::string head = "XBIN\x1a";
  PutU16(head, width);
  PutU16(head, lines);
  // 16 is written when there is no font.
  head += static_cast<char>(look.HasFont() ? look.fontHeight : 16);
  head += static_cast<char>(flags);
  SinkText(out, head);
  if (look.HasPalette()) SinkText(out, std::string_view(reinterpret_cast<const char*>(look.palette.data()), look.palette.size()));
  if (look.HasFont()) SinkText(out, std::string_view(reinterpret_cast<const char*>(look.font.data()), look.font.size()));
  SinkText(out, compress ? packed : raw);
  // The size given to the record is the bytes written from start up to here, so the record itself
  // is not included.
  AppendSauceOf(out, options.sauce, out.BytesWritten - start, kSauceDataXBin, 0, static_cast<uint16_t>(width), lines);
  return out.BytesWritten - start;
}
