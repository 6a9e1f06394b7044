// The palette and font a picture file can bring along (XBin, ArtWorx, iCE
// Draw). txq shows every picture in the 16 VGA colours and the VGA font, so
// a read maps the file's colours to the nearest VGA ones and keeps both
// palette and font as they were, for an XBin save to write back unchanged:
// that save maps the page's VGA colours back to the file's palette entries.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// 16 colours as red, green, blue of 0..63 each, in attribute order.
constexpr size_t kPaletteBytes = 48;

struct PaletteAndFont {
  std::vector<uint8_t> palette;  // kPaletteBytes as the file had them; empty: the VGA palette
  std::vector<uint8_t> font;     // fontHeight bytes a glyph, 256 or 512 glyphs; empty: the VGA font
  uint8_t fontHeight = 16;

  bool HasPalette() const { return palette.size() == kPaletteBytes; }
  bool HasFont() const { return !font.empty(); }
  bool Font512() const { return font.size() == static_cast<size_t>(fontHeight) * 512; }
  bool operator==(const PaletteAndFont&) const = default;
};

// The VGA text palette in the 0..63 steps of a palette file.
std::array<uint8_t, kPaletteBytes> VgaPaletteSteps();

// For each attribute colour of a palette the VGA colour shown for it: 16
// foregrounds, and the backgrounds among 16 (iCE colours) or 8 (the blink
// bit blinks).
struct PaletteMaps {
  std::array<uint8_t, 16> fore{}, back{};
  bool exact = true;  // every entry is the VGA colour of its number
};
// Values above 63 count as 63. Without a palette both maps are the identity.
PaletteMaps MapPaletteToVga(const PaletteAndFont& look, bool iceColours);
// An attribute of the file as the VGA attribute the page holds.
inline uint8_t VgaAttr(const PaletteMaps& m, uint8_t attr, bool iceColours) {
  // Without iCE colours the top bit is the blink bit, kept as it is.
  const int back = iceColours ? m.back[attr >> 4] << 4 : m.back[(attr >> 4) & 7] << 4 | (attr & 0x80);
  return static_cast<uint8_t>(m.fore[attr & 15] | back);
}

// The way back for a save with the palette: each VGA colour becomes the
// palette entry that was read as it (the lowest such), or else the entry
// nearest to it.
struct PaletteInverse {
  std::array<uint8_t, 16> fore{}, back{};
};
PaletteInverse InversePaletteMaps(const PaletteAndFont& look, bool iceColours);
inline uint8_t FileAttr(const PaletteInverse& inv, uint8_t attr, bool iceColours) {
  const int back = iceColours ? inv.back[attr >> 4] << 4 : inv.back[(attr >> 4) & 7] << 4 | (attr & 0x80);
  return static_cast<uint8_t>(inv.fore[attr & 15] | back);
}

// True when the font is the VGA font of its height (nothing to tell the user).
bool IsVgaFont(const PaletteAndFont& look);
