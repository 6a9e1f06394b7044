// Draws a picture as a PNG image the way the VGA text mode shows it: the
// 8x16 code page 437 font in the 16 VGA palette colours, 8 pixels to a
// character, 640 pixels wide and 16 pixels to a line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/picture_cells.h"

constexpr int kPngWidth = 640;

// The PNG file's bytes: a 4-bit image with the VGA palette in PC colour
// order (index = colour number). A picture of no lines is drawn as one
// blank line: an image cannot be 0 pixels high. False, with error set, when
// the image could not be made.
bool PicturePng(const PictureCells& picture, std::vector<uint8_t>* png, std::string* error);

// The colour index of each pixel, row by row (640 x 16 x lines bytes): what
// PicturePng encodes.
std::vector<uint8_t> PicturePixels(const PictureCells& picture);
