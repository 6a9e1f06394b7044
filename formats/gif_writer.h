// Draws a picture's build-up as an animated GIF image: frames of the VGA
// text screen (as the PNG pictures draw it) in the 16 VGA colours, each
// shown for the same time, the image looping.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/picture_cells.h"
#include "platform/vga_font.h"

// The frames, all of the first frame's lines, each shown delayCs hundredths
// of a second (the last one four times as long, so that the finished
// picture stays a moment before the loop starts again). False, with error
// set, when there is no frame or the image could not be made.
bool PicturesGif(const std::vector<PictureCells>& frames, int delayCs, std::vector<uint8_t>* gif,
                 std::string* error, const VgaFont& font = kVgaFont16);
