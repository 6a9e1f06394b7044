#include "formats/png_writer.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "formats/vga_font.h"
#include "platform/terminal_renderer.h"

namespace {

// For each 8-pixel glyph row, the 32 bits of its pixels as nibbles: 0xF where
// the glyph sets a pixel. A cell's 4 bytes are then one mask and two fills.
const std::array<uint32_t, 256>& NibbleMasks() {
  static const std::array<uint32_t, 256> masks = [] {
    std::array<uint32_t, 256> m{};
    for (int bits = 0; bits < 256; ++bits)
      for (int px = 0; px < 8; ++px)
        if (bits & (0x80 >> px)) {
          // Byte px / 2 of the row, high nibble for the left pixel; stored
          // so that the bytes come out in order from a little-endian word.
          int shift = (px / 2) * 8 + (px % 2 == 0 ? 4 : 0);
          m[bits] |= 0xFu << shift;
        }
    return m;
  }();
  return masks;
}

struct PngWrite {
  std::vector<uint8_t>* out;
  char message[160];
};

void AppendBytes(png_structp png, png_bytep data, size_t length) {
  auto* w = static_cast<PngWrite*>(png_get_io_ptr(png));
  w->out->insert(w->out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// libpng's way out of a failure is a jump back to the setjmp in PicturePng;
// only plain data lies between, no object with a destructor.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* w = static_cast<PngWrite*>(png_get_error_ptr(png));
  std::snprintf(w->message, sizeof w->message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

int PictureHeight(const PictureCells& picture) { return std::max(picture.lines, 1) * kGlyphHeight; }

void PicturePackedRow(const PictureCells& picture, int y, uint8_t* row) {
  const auto& masks = NibbleMasks();
  const int line = y / kGlyphHeight, glyphRow = y % kGlyphHeight;
  for (int x = 0; x < kScreenCols; ++x) {
    const Cell cell = line < picture.lines ? picture.cells[line * kScreenCols + x] : MakeCell(' ', 0x07);
    const Attr attr = CellAttr(cell);
    const uint32_t fg = 0x11111111u * static_cast<uint32_t>(ShownForeground(attr));
    const uint32_t bg = 0x11111111u * static_cast<uint32_t>(ShownBackground(attr, picture.iceColours));
    const uint32_t mask = masks[VgaGlyph(CellChar(cell))[glyphRow]];
    const uint32_t word = (fg & mask) | (bg & ~mask);
    uint8_t* out = row + x * 4;
    out[0] = static_cast<uint8_t>(word);
    out[1] = static_cast<uint8_t>(word >> 8);
    out[2] = static_cast<uint8_t>(word >> 16);
    out[3] = static_cast<uint8_t>(word >> 24);
  }
}

std::vector<uint8_t> PicturePixels(const PictureCells& picture) {
  const int height = PictureHeight(picture);
  std::vector<uint8_t> pixels(static_cast<size_t>(kPngWidth) * height);
  uint8_t row[kPackedRowBytes];
  for (int y = 0; y < height; ++y) {
    PicturePackedRow(picture, y, row);
    for (int i = 0; i < kPackedRowBytes; ++i) {
      pixels[static_cast<size_t>(y) * kPngWidth + i * 2] = row[i] >> 4;
      pixels[static_cast<size_t>(y) * kPngWidth + i * 2 + 1] = row[i] & 15;
    }
  }
  return pixels;
}

bool PicturePng(const PictureCells& picture, std::vector<uint8_t>* png, std::string* error) {
  png->clear();
  PngWrite w{png, {}};
  png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, OnPngError, OnPngWarning);
  png_infop info = p ? png_create_info_struct(p) : nullptr;
  if (!info) {
    png_destroy_write_struct(&p, nullptr);
    *error = "out of memory";
    return false;
  }
  uint8_t row[kPackedRowBytes];
  if (setjmp(png_jmpbuf(p))) {
    png_destroy_write_struct(&p, &info);
    png->clear();
    *error = w.message[0] ? w.message : "the image could not be made";
    return false;
  }
  png_set_write_fn(p, &w, AppendBytes, FlushNothing);
  const int height = PictureHeight(picture);
  png_set_IHDR(p, info, kPngWidth, static_cast<png_uint_32>(height), 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int c = 0; c < 16; ++c) {
    Rgb rgb = VgaColour(c);
    palette[c] = {rgb.r, rgb.g, rgb.b};
  }
  png_set_PLTE(p, info, palette, 16);
  // Filters do not help palette images, and a low compression level is two
  // to three times faster than the default for files a fifth larger.
  png_set_filter(p, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(p, 3);
  png_write_info(p, info);
  for (int y = 0; y < height; ++y) {
    PicturePackedRow(picture, y, row);
    png_write_row(p, row);
  }
  png_write_end(p, nullptr);
  png_destroy_write_struct(&p, &info);
  return true;
}
