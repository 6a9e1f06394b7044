#include "formats/png_writer.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "formats/vga_font.h"
#include "platform/terminal_renderer.h"

std::vector<uint8_t> PicturePixels(const PictureCells& picture) {
  const int lines = std::max(picture.lines, 1);
  std::vector<uint8_t> pixels(static_cast<size_t>(kPngWidth) * kGlyphHeight * static_cast<size_t>(lines), 0);
  const Cell blank = MakeCell(' ', 0x07);
  for (int line = 0; line < lines; ++line) {
    for (int x = 0; x < kScreenCols; ++x) {
      const Cell cell = picture.lines > 0 ? picture.cells[line * kScreenCols + x] : blank;
      const Attr attr = CellAttr(cell);
      const uint8_t fg = static_cast<uint8_t>(ShownForeground(attr));
      const uint8_t bg = static_cast<uint8_t>(ShownBackground(attr, picture.iceColours));
      const uint8_t* glyph = VgaGlyph(CellChar(cell));
      uint8_t* out = &pixels[(static_cast<size_t>(line) * kGlyphHeight * kPngWidth) + static_cast<size_t>(x) * kGlyphWidth];
      for (int row = 0; row < kGlyphHeight; ++row, out += kPngWidth) {
        const uint8_t bits = glyph[row];
        for (int px = 0; px < kGlyphWidth; ++px) out[px] = (bits & (0x80 >> px)) ? fg : bg;
      }
    }
  }
  return pixels;
}

bool PicturePng(const PictureCells& picture, std::vector<uint8_t>* png, std::string* error) {
  const std::vector<uint8_t> pixels = PicturePixels(picture);
  uint8_t palette[16 * 3];
  for (int c = 0; c < 16; ++c) {
    Rgb rgb = VgaColour(c);
    palette[c * 3] = rgb.r;
    palette[c * 3 + 1] = rgb.g;
    palette[c * 3 + 2] = rgb.b;
  }

  // The simplified interface reports failures as results (no jumps out of
  // library code) and packs 16 palette entries into 4 bits per pixel.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kPngWidth;
  image.height = static_cast<png_uint_32>(pixels.size() / kPngWidth);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  image.flags = PNG_IMAGE_FLAG_FAST;

  png_alloc_size_t size = 0;
  bool ok = png_image_write_get_memory_size(image, size, 0, pixels.data(), kPngWidth, palette) != 0;
  if (ok) {
    png->resize(size);
    ok = png_image_write_to_memory(&image, png->data(), &size, 0, pixels.data(), kPngWidth, palette) != 0;
    png->resize(size);
  }
  if (!ok) {
    *error = image.message[0] ? image.message : "the image could not be made";
    png->clear();
  }
  png_image_free(&image);
  return ok;
}
