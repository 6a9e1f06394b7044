/*
 * Builds an animated GIF in memory with giflib, whose output callback appends each chunk to the
 * caller's vector. PicturesGif sets up a 16-colour map from the VGA palette, a screen as tall as
 * the first frame, and the looping extension. PutFrame then writes each frame as a delay control
 * block and a full-width image, with rows unpacked from two pixels per byte. A failing step stops
 * the frames, the message comes from giflib's error code, and the vector is emptied so no partial
 * image is left.
 */
#include "formats/gif_writer.h"

#include <gif_lib.h>

#include <cstring>

#include "formats/png_writer.h"
#include "platform/vga_palette.h"

namespace {

// Returning length tells giflib the whole chunk was taken.
int AppendBytes(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + length);
  return length;
}

// The loop extension: play the frames over and over.
bool PutLoop(GifFileType* gif) {
  // The application block names the looping extension. The sub-block that follows (1, then a
  // little-endian count of 0) asks viewers to loop without end.
  static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kLoopForever[] = {1, 0, 0};
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kApplication, kApplication) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kLoopForever, kLoopForever) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool PutFrame(GifFileType* gif, const PictureCells& frame, int lines, int delayCs, const VgaFont& font) {
  PictureCells shown = frame;
  // Every frame is drawn with the first frame's line count, so its height matches the logical
  // screen.
  shown.lines = lines;
  const int height = PictureHeight(shown, font);
  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
  gcb.UserInputFlag = false;
  gcb.DelayTime = delayCs;
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType control[4];
  // Packed, the graphics control block is the 4 bytes passed to EGifPutExtension.
  EGifGCBToExtension(&gcb, control);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) != GIF_OK) return false;
  if (EGifPutImageDesc(gif, 0, 0, kPngWidth, height, false, nullptr) != GIF_OK) return false;
  uint8_t packed[kPackedRowBytes];
  GifPixelType row[kPngWidth];
  for (int y = 0; y < height; ++y) {
    PicturePackedRow(shown, y, packed, font);
    // Each packed byte holds two pixels, high nibble first: 0x4E gives colour 4 and then colour
    // 14.
    for (int x = 0; x < kPngWidth; ++x) row[x] = (x % 2 == 0 ? packed[x / 2] >> 4 : packed[x / 2]) & 15;
    if (EGifPutLine(gif, row, kPngWidth) != GIF_OK) return false;
  }
  return true;
}

}  // namespace

bool PicturesGif(const std::vector<PictureCells>& frames, int delayCs, std::vector<uint8_t>* gif, std::string* error,
                 const VgaFont& font) {
  gif->clear();
  if (frames.empty()) {
    *error = "no frame to draw";
    return false;
  }
  int status = 0;
  // From here on, giflib writes through AppendBytes into gif.
  GifFileType* file = EGifOpen(gif, AppendBytes, &status);
  if (file == nullptr) {
    *error = GifErrorString(status);
    return false;
  }
  GifColorType colours[16];
  for (int c = 0; c < 16; ++c) {
    const Rgb rgb = VgaColour(c);
    colours[c] = {rgb.r, rgb.g, rgb.b};
  }
  ColorMapObject* map = GifMakeMapObject(16, colours);
  const int lines = frames.front().lines;
  PictureCells first = frames.front();
  const int height = PictureHeight(first, font);
  // Version 89a is needed for the graphics control and application extensions.
  EGifSetGifVersion(file, true);
  // A colour resolution of 4 bits covers the 16 colours; background index 0.
  bool ok = map != nullptr && EGifPutScreenDesc(file, kPngWidth, height, 4, 0, map) == GIF_OK && PutLoop(file);
  for (size_t i = 0; ok && i < frames.size(); ++i)
    ok = PutFrame(file, frames[i], lines, i + 1 == frames.size() ? 4 * delayCs : delayCs, font);
  // file->Error holds the code of the giflib call that failed.
  if (!ok) *error = GifErrorString(file->Error);
  GifFreeMapObject(map);
  // A close error replaces the message only when everything before it succeeded, so an earlier
  // cause is kept.
  if (EGifCloseFile(file, &status) != GIF_OK && ok) {
    ok = false;
    *error = GifErrorString(status);
  }
  if (!ok) gif->clear();
  return ok;
}
