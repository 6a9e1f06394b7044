// The window's icon and the desktop's (data/desktop/txq.png, drawn by
// tools/make_icon.sh with txq --render) are the same picture.
#include "platform/window_icon.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

namespace {

// Reads the desktop PNG with libpng's simplified API as packed RGB and checks that it is kIconSize
// square. Each pixel is then compared with IconPixels' ARGB words.
TEST(WindowIcon, IsThePictureTheDesktopShows) {
  const std::string path = std::string(TXQ_SOURCE_DIR) + "/data/desktop/txq.png";
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << path << ": " << image.message;
  image.format = PNG_FORMAT_RGB;
  ASSERT_EQ(image.width, static_cast<uint32_t>(kIconSize));
  ASSERT_EQ(image.height, static_cast<uint32_t>(kIconSize));
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  uint32_t argb[kIconSize * kIconSize];
  IconPixels(argb);
  for (int i = 0; i < kIconSize * kIconSize; ++i) {
    // An alpha byte of FF is added because the RGB file has none; for example bytes 12 34 56 give
    // 0xFF123456.
    const uint32_t file = 0xFF000000u | rgb[i * 3] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2];
    ASSERT_EQ(argb[i], file) << "pixel " << i % kIconSize << "," << i / kIconSize
                             << " differs: run tools/make_icon.sh after changing the icon";
  }
}

}  // namespace
