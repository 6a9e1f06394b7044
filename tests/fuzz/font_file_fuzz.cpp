// Arbitrary bytes as a font file: what the reader refuses leaves the font
// untouched with a reason, what it accepts holds only glyphs the editor can
// show and is written back byte for byte (glyph records in any order come
// back in ascending order, so only the sizes are compared then).
#include <cstdlib>
#include <string>

#include "formats/font_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact copy, so that reading past the bytes is caught.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  FontState font;
  SetGlyph(font, 'Q', 1, 1, 0, {MakeCell('q', 7)});
  font.FontChanged = true;
  const FontState before = font;
  const FontFileResult r = ParseFontFile(bytes, font);
  if (!r.ok) {
    if (r.message.empty() || font.glyphs != before.glyphs || !font.FontChanged) std::abort();
    return 0;
  }
  if (size > kLargestFontFile || font.FontChanged || font.glyphs[0].Defined()) std::abort();
  for (const Glyph& g : font.glyphs) {
    if (!g.Defined()) continue;
    if (g.width > Glyph::kMaxWidth || g.height == 0 || g.height > Glyph::kMaxHeight || g.baseline >= g.height) std::abort();
    if (g.cells.size() != static_cast<size_t>(g.width) * g.height) std::abort();
  }
  const std::string again = FontFileBytes(font);
  if (again.size() != size || again.compare(0, 6, bytes, 0, 6) != 0) std::abort();
  FontState reread;
  if (!ParseFontFile(again, reread).ok || reread.glyphs != font.glyphs) std::abort();
  return 0;
}
