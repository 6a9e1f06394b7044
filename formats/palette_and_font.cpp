/*
 * Converts a file's own palette of 0..63 steps to the VGA text colours and back, and tells whether
 * a file's font is the built-in VGA font. MapPaletteToVga gives each entry its nearest VGA colour
 * for display. InversePaletteMaps builds on that map for a save and sends each VGA colour back to
 * a palette entry. Without a palette, both stay identity maps.
 */
#include "formats/palette_and_font.h"

#include <algorithm>
#include <cstring>

#include "formats/nearest_colour.h"
#include "platform/vga_font.h"
#include "platform/vga_palette.h"

namespace {

// A palette step 0..63 as the 8-bit value the VGA's digital-to-analogue
// converter gives it.
int Eight(uint8_t six) {
  const int v = std::min<int>(six, 63);
  // Copies the top two bits into the bottom two, so 63 reaches 255 and 0 stays 0: for example, 32
  // gives 128 | 2 = 130.
  return (v << 2) | (v >> 4);
}

Rgb EntryColour(const PaletteAndFont& look, int i) {
  const uint8_t* p = &look.palette[static_cast<size_t>(i) * 3];
  return {static_cast<uint8_t>(Eight(p[0])), static_cast<uint8_t>(Eight(p[1])), static_cast<uint8_t>(Eight(p[2]))};
}

}  // namespace

std::array<uint8_t, kPaletteBytes> VgaPaletteSteps() {
  std::array<uint8_t, kPaletteBytes> out{};
  for (int i = 0; i < 16; ++i) {
    const Rgb c = VgaColour(i);
    // Dropping the two low bits turns 0..255 into 0..63, so 255 becomes 63.
    out[static_cast<size_t>(i) * 3] = c.r >> 2;
    out[static_cast<size_t>(i) * 3 + 1] = c.g >> 2;
    out[static_cast<size_t>(i) * 3 + 2] = c.b >> 2;
  }
  return out;
}

PaletteMaps MapPaletteToVga(const PaletteAndFont& look, bool iceColours) {
  PaletteMaps m;
  for (uint8_t i = 0; i < 16; ++i) m.fore[i] = m.back[i] = i;
  if (!look.HasPalette()) return m;
  const int backs = iceColours ? 16 : 8;
  for (int i = 0; i < 16; ++i) {
    const Rgb c = EntryColour(look, i);
    m.fore[static_cast<size_t>(i)] = NearestPcColour(c.r, c.g, c.b, 16);
    // Without iCE colours, only entries 0..7 get a background mapping, and it is searched among
    // VGA colours 0..7; backgrounds 8..15 keep the identity.
    if (i < backs) m.back[static_cast<size_t>(i)] = NearestPcColour(c.r, c.g, c.b, backs);
    const Rgb vga = VgaColour(i);
    // exact compares all 16 entries at 8 bits, whatever iceColours is.
    if (c.r != vga.r || c.g != vga.g || c.b != vga.b) m.exact = false;
  }
  return m;
}

PaletteInverse InversePaletteMaps(const PaletteAndFont& look, bool iceColours) {
  PaletteInverse inv;
  for (uint8_t i = 0; i < 16; ++i) inv.fore[i] = inv.back[i] = i;
  if (!look.HasPalette()) return inv;
  const PaletteMaps m = MapPaletteToVga(look, iceColours);
  const int backs = iceColours ? 16 : 8;
  // The entry nearest to a VGA colour, among the first `count`.
  auto nearestEntry = [&look](int vga, int count) {
    const Rgb want = VgaColour(vga);
    int best = 0, bestDistance = 0;
    for (int i = 0; i < count; ++i) {
      const Rgb c = EntryColour(look, i);
      const int dr = c.r - want.r, dg = c.g - want.g, db = c.b - want.b;
      const int d = dr * dr + dg * dg + db * db;
      if (i == 0 || d < bestDistance) {
        best = i;
        bestDistance = d;
      }
    }
    return static_cast<uint8_t>(best);
  };
  auto firstMappedTo = [](const std::array<uint8_t, 16>& map, int vga, int count) -> int {
    // Trying the entry of the same number first means a palette equal to VGA gives each colour
    // back unchanged, even where two entries were read as one VGA colour.
    if (map[static_cast<size_t>(vga)] == vga) return vga;  // the entry of the same number first
    for (int i = 0; i < count; ++i)
      if (map[static_cast<size_t>(i)] == vga) return i;
    return -1;
  };
  for (int vga = 0; vga < 16; ++vga) {
    const int f = firstMappedTo(m.fore, vga, 16);
    // A VGA colour that no entry was read as still gets the entry nearest to it, so every colour
    // the page may hold has a file entry.
    inv.fore[static_cast<size_t>(vga)] = f >= 0 ? static_cast<uint8_t>(f) : nearestEntry(vga, 16);
    if (vga < backs) {
      const int b = firstMappedTo(m.back, vga, backs);
      inv.back[static_cast<size_t>(vga)] = b >= 0 ? static_cast<uint8_t>(b) : nearestEntry(vga, backs);
    }
  }
  return inv;
}

bool IsVgaFont(const PaletteAndFont& look) {
  // A missing font counts as the VGA font. A font matches only when its height and byte size equal
  // those of the built-in 8x16 or 8x8 table, so any other height returns false.
  if (!look.HasFont()) return true;
  if (look.fontHeight == 16 && look.font.size() == sizeof kVgaFont8x16)
    return std::memcmp(look.font.data(), kVgaFont8x16, sizeof kVgaFont8x16) == 0;
  if (look.fontHeight == 8 && look.font.size() == sizeof kVgaFont8x8)
    return std::memcmp(look.font.data(), kVgaFont8x8, sizeof kVgaFont8x8) == 0;
  return false;
}
