/*
 * Draws a picture into an in-memory PNG with libpng, 640 pixels wide and 4 bits to a pixel.
 * PicturePackedRow draws one pixel row across all 80 cells from the font. PicturePixels unpacks
 * those same rows into a byte per pixel. PicturePng feeds the rows to libpng, whose output
 * callback appends to the caller's vector. A libpng error leaves through a longjmp back into
 * PicturePng, carrying libpng's message in the PngWrite record.
 */
#include "formats/png_writer.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/glyphs.h"
#include "platform/vga_palette.h"

namespace {

// Serves libpng as both the output and the error pointer: the vector bytes go to, and the last
// error message, cut to what fits.
struct PngWrite {
  std::vector<uint8_t>* out;
  char message[160];
};

void AppendBytes(png_structp png, png_bytep data, size_t length) {
  auto* w = static_cast<PngWrite*>(png_get_io_ptr(png));
  w->out->insert(w->out->end(), data, data + length);
}

// Output only goes into memory, so a flush has nothing to do.
void FlushNothing(png_structp) {}

// libpng's way out of a failure is a jump back to the setjmp in PicturePng;
// only plain data lies between, no object with a destructor.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* w = static_cast<PngWrite*>(png_get_error_ptr(png));
  std::snprintf(w->message, sizeof w->message, "%s", message);
  png_longjmp(png, 1);
}

// Warnings are dropped; only an error stops the image.
void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

int PictureHeight(const PictureCells& picture, const VgaFont& font) { return std::max(picture.lines, 1) * font.height; }

void PicturePackedRow(const PictureCells& picture, int y, uint8_t* row, const VgaFont& font) {
  const int line = y / font.height, glyphRow = y % font.height;
  for (int x = 0; x < kScreenCols; ++x) {
    // Rows past the picture's lines occur only for a picture of no lines, whose one line is drawn
    // as grey-on-black blanks.
    const Cell cell = line < picture.lines ? picture.cells[line * kScreenCols + x] : MakeCell(' ', 0x07);
    const Attr attr = CellAttr(cell);
    CellPackedRow(font, CellChar(cell), ShownForeground(attr), ShownBackground(attr, picture.iceColours), glyphRow,
                  row + x * (kGlyphWidth / 2));
  }
}

std::vector<uint8_t> PicturePixels(const PictureCells& picture, const VgaFont& font) {
  const int height = PictureHeight(picture, font);
  std::vector<uint8_t> pixels(static_cast<size_t>(kPngWidth) * height);
  uint8_t row[kPackedRowBytes];
  for (int y = 0; y < height; ++y) {
    PicturePackedRow(picture, y, row, font);
    for (int i = 0; i < kPackedRowBytes; ++i) {
      // The high half of each packed byte is the left pixel.
      pixels[static_cast<size_t>(y) * kPngWidth + i * 2] = row[i] >> 4;
      pixels[static_cast<size_t>(y) * kPngWidth + i * 2 + 1] = row[i] & 15;
    }
  }
  return pixels;
}

bool PicturePng(const PictureCells& picture, std::vector<uint8_t>* png, std::string* error, const VgaFont& font) {
  png->clear();
  // The message starts empty, so an error without text falls back to the general message.
  PngWrite w{png, {}};
  png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, OnPngError, OnPngWarning);
  png_infop info = p ? png_create_info_struct(p) : nullptr;
  if (!info) {
    png_destroy_write_struct(&p, nullptr);
    *error = "out of memory";
    return false;
  }
  uint8_t row[kPackedRowBytes];
  // A libpng error returns here a second time with a nonzero value. The structs are freed and any
  // bytes already appended are thrown away.
  if (setjmp(png_jmpbuf(p))) {
    png_destroy_write_struct(&p, &info);
    png->clear();
    *error = w.message[0] ? w.message : "the image could not be made";
    return false;
  }
  png_set_write_fn(p, &w, AppendBytes, FlushNothing);
  const int height = PictureHeight(picture, font);
  // A palette image of bit depth 4, so each pixel's index is its PC colour number.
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
    PicturePackedRow(picture, y, row, font);
    png_write_row(p, row);
  }
  // Finishes the stream; the bytes are already in png through AppendBytes.
  png_write_end(p, nullptr);
  png_destroy_write_struct(&p, &info);
  return true;
}
