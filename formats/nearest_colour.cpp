/*
 * Brings colours to the PC's 16 by two routes: a nearest search by squared RGB distance over the
 * VGA palette, and a decoder of xterm colour numbers that keeps the exact PC number for the first
 * 16.
 */
#include "formats/nearest_colour.h"

#include "platform/vga_palette.h"

uint8_t NearestPcColour(int r, int g, int b, int count) {
  uint8_t best = 0;
  int bestDistance = 0;
  for (int i = 0; i < count && i < 16; ++i) {
    const Rgb c = kVgaPalette[i];
    const int dr = r - c.r, dg = g - c.g, db = b - c.b;
    const int distance = dr * dr + dg * dg + db * db;
    // Strict less-than keeps the lowest index on a tie, and i == 0 seeds the search, so a count of
    // 0 gives 0.
    if (i == 0 || distance < bestDistance) {
      best = static_cast<uint8_t>(i);
      bestDistance = distance;
    }
  }
  return best;
}

XtermColour XtermPaletteColour(int n) {
  n &= 255;
  if (n < 16) {
    // ANSI numbers its colours red-green-blue, the PC blue-green-red.
    const uint8_t pc = static_cast<uint8_t>(AnsiColourIndex(n & 7) | (n & 8));
    const Rgb c = VgaColour(pc);
    return {c.r, c.g, c.b, true, pc};
  }
  if (n < 232) {
    static constexpr uint8_t kLevel[6] = {0, 95, 135, 175, 215, 255};
    const int i = n - 16;
    // Each channel has six levels, and red changes slowest: n 196 gives i 180, so red is level 5,
    // green 0 and blue 0, which makes 255, 0, 0.
    return {kLevel[i / 36], kLevel[(i / 6) % 6], kLevel[i % 6], false, 0};
  }
  const auto grey = static_cast<uint8_t>(8 + 10 * (n - 232));
  return {grey, grey, grey, false, 0};
}
