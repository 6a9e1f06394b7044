/*
 * Reads and writes the font file. ParseFontFile checks the magic and the size limits, then walks
 * the glyph records one at a time into a copy of the font. It refuses with a short message at the
 * first bad record, and it replaces the caller's font only once every byte has been used.
 * FontFileBytes writes the same layout, putting out each defined glyph in code order, so its
 * output parses back to the same margins and glyphs.
 */
#include "formats/font_file.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Each record opens with code, width, height and baseline, one byte each, before its cells.
constexpr size_t kRecordHeaderBytes = 4;

// Leaves ok false, so only the success path at the end of ParseFontFile ever returns ok.
FontFileResult Refused(std::string message) {
  FontFileResult r;
  r.message = std::move(message);
  return r;
}

std::string Code(int code) { return "glyph " + std::to_string(code); }

}  // namespace

FontFileResult ParseFontFile(std::string_view bytes, FontState& font) {
  if (bytes.size() < kFontMagic.size() || bytes.substr(0, kFontMagic.size()) != kFontMagic)
    return Refused("not a font file");
  if (bytes.size() > kLargestFontFile) return Refused("too large for a font file");
  if (bytes.size() < kFontHeaderBytes) return Refused("cut short in the margins");
  // Bytes are read unsigned, so codes and sizes above 127 stay positive.
  const auto byte = [&bytes](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  // Read into a copy so that a bad file leaves the font in memory alone.
  FontState fresh = font;
  // Clearing every glyph first means the duplicate check below finds codes repeated within this
  // file, not glyphs left over from the loaded font.
  for (Glyph& g : fresh.glyphs) g = Glyph{};
  fresh.HorizontalMargin = byte(4);
  fresh.VerticalMargin = byte(5);
  size_t at = kFontHeaderBytes;
  while (at < bytes.size()) {
    // The subtraction cannot wrap because the loop runs only while at is below the size.
    if (bytes.size() - at < kRecordHeaderBytes) return Refused("cut short in a glyph's sizes");
    const int code = byte(at), width = byte(at + 1), height = byte(at + 2), baseline = byte(at + 3);
    if (code == 0) return Refused("a glyph for code 0");
    if (fresh.glyphs[static_cast<size_t>(code)].Defined()) return Refused("two glyphs for code " + std::to_string(code));
    if (width == 0 || height == 0) return Refused(Code(code) + " has no size");
    if (width > Glyph::kMaxWidth)
      return Refused(Code(code) + " is wider than " + std::to_string(Glyph::kMaxWidth) + " columns");
    if (height > Glyph::kMaxHeight)
      return Refused(Code(code) + " is taller than " + std::to_string(Glyph::kMaxHeight) + " rows");
    // The baseline is a row index: with height 8 it may be 0 to 7.
    if (baseline >= height) return Refused(Code(code) + " has its baseline below its rows");
    at += kRecordHeaderBytes;
    const size_t cellCount = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Each cell takes two bytes, so an 8 by 16 glyph needs 256 bytes after its four header bytes.
    if (bytes.size() - at < 2 * cellCount) return Refused("cut short in " + Code(code));
    std::vector<Cell> cells(cellCount);
    for (size_t i = 0; i < cellCount; ++i) cells[i] = MakeCell(byte(at + 2 * i), byte(at + 2 * i + 1));
    at += 2 * cellCount;
    SetGlyph(fresh, code, width, height, baseline, std::move(cells));
  }
  // The font now matches a file on disk, so it has nothing left unsaved.
  fresh.FontChanged = false;
  font = std::move(fresh);
  FontFileResult r;
  r.ok = true;
  return r;
}

std::string FontFileBytes(const FontState& font) {
  std::string out(kFontMagic);
  out.push_back(static_cast<char>(font.HorizontalMargin));
  out.push_back(static_cast<char>(font.VerticalMargin));
  // Code 0 is skipped, which matches the parser refusing a glyph for code 0.
  for (int code = 1; code < 256; ++code) {
    const Glyph& g = font.glyphs[static_cast<size_t>(code)];
    if (!g.Defined()) continue;
    for (uint8_t b : {static_cast<uint8_t>(code), g.width, g.height, g.baseline}) out.push_back(static_cast<char>(b));
    for (Cell c : g.cells) {
      out.push_back(static_cast<char>(CellChar(c)));
      out.push_back(static_cast<char>(CellAttr(c)));
    }
  }
  return out;
}
