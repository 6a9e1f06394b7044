// Draws a picture as a PNG image the way the VGA text mode shows it: the
// code page 437 font in the 16 VGA palette colours, 8 pixels to a
// character, 640 pixels wide; 16 pixels to a line in the 8x16 font of the
// 25-line mode, 8 in the 8x8 font of the 43/50-line mode.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/picture_cells.h"
#include "platform/vga_font.h"

constexpr int kPngWidth = 640;
constexpr int kPackedRowBytes = kPngWidth / 2;  // two 4-bit pixels to a byte

// The image's height in pixels: the font's height for each line, and one
// blank line for a picture of no lines (an image cannot be 0 pixels high).
int PictureHeight(const PictureCells& picture, const VgaFont& font = kVgaFont16);

// Pixel row y (0-based) of the image, 4 bits a pixel, the left pixel in the
// high half of each byte, each pixel its PC colour number.
void PicturePackedRow(const PictureCells& picture, int y, uint8_t* row, const VgaFont& font = kVgaFont16);

// The colour number of every pixel, row by row, one byte each (for tests).
std::vector<uint8_t> PicturePixels(const PictureCells& picture, const VgaFont& font = kVgaFont16);

// The PNG file's bytes: a 4-bit image with the VGA palette in PC colour
// order (index = colour number). False, with error set, when the image could
// not be made.
bool PicturePng(const PictureCells& picture, std::vector<uint8_t>* png, std::string* error,
                const VgaFont& font = kVgaFont16);
