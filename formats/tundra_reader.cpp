#include "formats/tundra_reader.h"

#include <cstring>

#include "formats/binary_picture.h"
#include "formats/nearest_colour.h"
#include "platform/vga_palette.h"

namespace {

struct Colour {
  uint8_t pc = 0;
  bool exact = true;
};

// A 4-byte colour (0, red, green, blue) as the nearest of the 16. A file
// uses few colours, again and again: the last ones are remembered.
Colour Nearest(const uint8_t* p) {
  struct Seen {
    uint32_t rgb = 0xFFFFFFFF;
    Colour colour;
  };
  static thread_local Seen seen[16];
  const uint32_t rgb = static_cast<uint32_t>(p[1]) << 16 | p[2] << 8 | p[3];
  Seen& slot = seen[(rgb ^ rgb >> 8 ^ rgb >> 16) & 15];
  if (slot.rgb == rgb) return slot.colour;
  const uint8_t pc = NearestPcColour(p[1], p[2], p[3], 16);
  const Rgb shown = VgaColour(pc);
  slot = {rgb, {pc, shown.r == p[1] && shown.g == p[2] && shown.b == p[3]}};
  return slot.colour;
}

}  // namespace

PictureRead ReadTundra(ByteSource& in, PictureTarget& t, const ReadOptions&) {
  const std::vector<uint8_t> bytes = TakeAllBytes(in);
  const uint8_t* b = bytes.data();
  const size_t size = bytes.size();
  if (size < kTundraHeaderSize || b[0] != 24 || std::memcmp(b + 1, "TUNDRA24", 8) != 0) {
    t.problem = "Not a Tundra Draw file: it does not begin with TUNDRA24";
    EndTargetRead(t);
    return {1, true};
  }
  uint8_t fore = t.blankFore, back = t.blankBack;
  long line = 0, col = 0;  // 0-based
  // A position past column 80 sends the next character to the next line,
  // as the end of a line does.
  auto put = [&](uint8_t ch) {
    if (col >= kScreenCols) {
      col = 0;
      ++line;
    }
    if (!ReachTargetLine(t, static_cast<int>(line + 1))) {
      ++col;  // beyond what the target can hold: left out
      return;
    }
    t.cells[static_cast<size_t>(line) * kScreenCols + static_cast<size_t>(col)] =
        MakeCell(ch, static_cast<uint8_t>(fore | (back & 7) << 4 | (back & 8) << 4));
    ++col;
  };
  auto colour = [&t](const uint8_t* p) {
    const Colour c = Nearest(p);
    if (!c.exact) t.coloursApproximated = true;
    return c.pc;
  };
  size_t at = kTundraHeaderSize;
  while (at < size) {
    const uint8_t c = b[at];
    const size_t need = c == 1 ? 9 : c == 2 || c == 4 ? 6 : c == 6 ? 10 : 1;
    if (size - at < need) {
      t.problem = "The Tundra Draw file ends inside a command";
      break;
    }
    if (c == 1) {
      const uint32_t y = BigU32(b + at + 1), x = BigU32(b + at + 5);
      line = y > static_cast<uint32_t>(kMaxPictureLines) ? kMaxPictureLines : static_cast<long>(y);
      col = x > static_cast<uint32_t>(kScreenCols) ? kScreenCols : static_cast<long>(x);
    } else if (c == 2 || c == 4 || c == 6) {
      if (c != 4) fore = colour(b + at + 2);
      if (c == 4) back = colour(b + at + 2);
      if (c == 6) back = colour(b + at + 6);
      if (back >= 8) t.iceFromStream = true;
      const uint8_t ch = b[at + 1];
      // The character is drawn unless it is a command byte itself.
      if (ch != 1 && ch != 2 && ch != 4 && ch != 6) put(ch);
    } else {
      put(c);
    }
    at += need;
  }
  EndTargetRead(t);
  return {static_cast<int>(line) + 1, true};
}
