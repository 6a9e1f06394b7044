// Reading PNG files back in tests: the pixels as 0xRRGGBB values and the
// header fields, whoever wrote the file.
#pragma once
#include <png.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Header fields are filled even when decoding fails, so a test can see what was written; ok alone
// tells whether width, height and pixels are set.
struct DecodedPng {
  bool ok = false;
  int width = 0, height = 0;
  int bitDepth = 0, colourType = 0;  // as the header says
  std::vector<uint32_t> pixels;      // width x height, 0xRRGGBB

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline DecodedPng DecodePng(const std::vector<uint8_t>& bytes) {
  DecodedPng out;
  // A PNG needs its 8-byte signature and the 25-byte IHDR chunk, 33 bytes in all. Bit depth and
  // colour type sit at offsets 24 and 25, after the signature, the chunk length, the chunk type
  // and 8 bytes of width and height.
  if (bytes.size() < 33) return out;
  out.bitDepth = bytes[24];
  out.colourType = bytes[25];
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return out;
  // Asking for RGB makes libpng expand palette and grey images to 3 bytes a pixel, whatever the
  // file holds.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return out;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (size_t i = 0; i < out.pixels.size(); ++i)
    out.pixels[i] = static_cast<uint32_t>(rgb[i * 3] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2]);
  out.ok = true;
  return out;
}

inline DecodedPng DecodePngFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  return DecodePng(bytes);
}
