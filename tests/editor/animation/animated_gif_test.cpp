// txq --render IN OUT.gif: an animated file's build-up as an animated GIF
// image, a frame every --frame-cells cells of the order the file wrote
// them in, the last frame the picture as --render draws it.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line_tools.h"
#include "formats/animation_writer.h"
#include "platform/vga_palette.h"
#include "tests/formats/ansi_test_support.h"
#include "tests/formats/png_test_support.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/tool_test.h"

namespace {

struct DecodedGif {
  bool ok = false;
  int width = 0, height = 0;
  std::vector<std::vector<uint32_t>> frames;  // 0xRRGGBB, width x height each
};

// Input callback for giflib. UserData points to a pair holding the string and the offset read so
// far. It copies the smaller of `length` and the bytes left, advances the offset and returns that
// count, so at the end it returns 0. For example, with a 10-byte string at offset 8 and a request
// for 4, it copies 2 and the offset becomes 10.
int ReadFrom(GifFileType* gif, GifByteType* bytes, int length) {
  auto* source = static_cast<std::pair<const std::string*, size_t>*>(gif->UserData);
  const int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(length), source->first->size() - source->second));
  std::copy_n(source->first->data() + source->second, n, bytes);
  source->second += static_cast<size_t>(n);
  return n;
}

// Reads the whole file with DGifSlurp and turns each image into screen-sized 0xRRGGBB pixels. Each
// image uses its own colour map when it has one, otherwise the global one. RasterBits is read by
// screen pixel index, so each image is taken as covering the whole logical screen. If opening
// fails, `ok` stays false and there are no frames.
DecodedGif DecodeGif(const std::string& bytes) {
  DecodedGif out;
  std::pair<const std::string*, size_t> source{&bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, ReadFrom, &error);
  if (gif == nullptr) return out;
  if (DGifSlurp(gif) == GIF_OK) {
    out.ok = true;
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& image = gif->SavedImages[i];
      const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
      std::vector<uint32_t> pixels(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
      for (size_t p = 0; p < pixels.size(); ++p) {
        const GifColorType c = map->Colors[image.RasterBits[p]];
        // Packed into the same 0xRRGGBB form as the PNG pixels, so the last frame can be compared
        // with the PNG directly.
        pixels[p] = static_cast<uint32_t>(c.Red << 16 | c.Green << 8 | c.Blue);
      }
      out.frames.push_back(std::move(pixels));
    }
  }
  // Reached after a failed slurp too, so the handle opened above is closed on both paths.
  DGifCloseFile(gif, &error);
  return out;
}

// The number of images in a GIF file, -1 when it cannot be read.
int GifFrameCount(const std::string& bytes) {
  // Uses the same reader as DecodeGif, but only counts the images and skips the pixel conversion.
  std::pair<const std::string*, size_t> source{&bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, ReadFrom, &error);
  if (gif == nullptr) return -1;
  const int count = DGifSlurp(gif) == GIF_OK ? gif->ImageCount : -1;
  DGifCloseFile(gif, &error);
  return count;
}

class AnimatedGifTest : public ToolTest {
 protected:
  // An animated file of `cells` coloured letters over three lines, written
  // top down.
  void WriteAnimated(const std::string& name, int cells) {
    std::vector<Cell> page(48 * 80, MakeCell(' ', 0x07));
    std::vector<SequencePos> seq;
    for (int i = 0; i < cells; ++i) {
      const int x = 1 + i % 60, y = 1 + i / 60;
      page[static_cast<size_t>(y - 1) * 80 + static_cast<size_t>(x - 1)] =
          MakeCell(static_cast<uint8_t>('A' + i % 26), static_cast<uint8_t>(1 + i % 15 + 16 * (i % 7)));
      seq.push_back({static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
    }
    PictureArea area;
    area.cells = page.data();
    area.lines = 48;
    area.last = 48;
    WriteOptions options;
    // The sequence lists the cells in the order they were placed, and the writer emits them in
    // that order.
    options.sequence = &seq;
    std::string bytes;
    ByteSink sink = StringSink(bytes);
    WriteAnsiAnimation(area, options, sink);
    WriteTestFile(Path(name), bytes);
  }
};

TEST_F(AnimatedGifTest, FramesEveryNCellsEndingWithTheRenderedPicture) {
  WriteAnimated("in.ans", 150);
  // A --render to PNG of the same file gives the reference for the final GIF frame, both for its
  // size and for every pixel.
  ASSERT_EQ(Run({"--render", Path("in.ans"), Path("in.png")}), kToolOk) << out_.err;
  const DecodedPng png = DecodePng([&] {
    const std::string s = ReadTestFile(Path("in.png"));
    return std::vector<uint8_t>(s.begin(), s.end());
  }());
  ASSERT_TRUE(png.ok);

  // Extra arguments for the run and the number of frames they should give for 150 cells. The last
  // full step adds no frame of its own: at 50 cells a frame, the step at 150 is the picture.
  struct Case {
    std::vector<std::string> extra;
    size_t frames;
  } cases[] = {
      {{}, 4},                       // 40 cells a frame: 40, 80, 120, then the picture
      {{"--frame-cells", "50"}, 3},  // 50, 100, the picture
      {{"--frame-cells=200"}, 1},    // the picture alone
      {{"--frame-cells", "1"}, 150},
  };
  // Each case writes over the same out.gif, so each decode reads only that case's output.
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--render", Path("in.ans"), Path("out.gif")};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    ASSERT_EQ(Run(args), kToolOk) << out_.err;
    const DecodedGif gif = DecodeGif(ReadTestFile(Path("out.gif")));
    ASSERT_TRUE(gif.ok);
    ASSERT_EQ(gif.frames.size(), c.frames);
    EXPECT_EQ(gif.width, png.width);
    EXPECT_EQ(gif.height, png.height);
    // The final frame must match the PNG render pixel for pixel, not just approximately.
    EXPECT_EQ(gif.frames.back(), png.pixels);
  }
}

// A long build-up never takes more than 250 frames: each frame gets more
// cells, and standard error says so.
TEST_F(AnimatedGifTest, ALongBuildUpGetsMoreCellsAFrame) {
  // 300 cells at 60 a line take 5 lines.
  WriteAnimated("long.ans", 300);
  ASSERT_EQ(Run({"--render", Path("long.ans"), Path("out.gif"), "--frame-cells", "1"}), kToolOk) << out_.err;
  // One cell a frame would give 300 frames, over the cap of 250 for 5 lines, so the step doubles
  // to 2: frames at 2, 4, ... 298, then the picture, 150 in all.
  EXPECT_EQ(GifFrameCount(ReadTestFile(Path("out.gif"))), 150);  // 2 cells a frame: 2, 4, ... 298, the picture
  EXPECT_NE(out_.err.find("the build-up of 300 cells is drawn in 150 frames of 2 cells (250 at most for 5 lines)"),
            std::string::npos)
      << out_.err;
  // At 40 cells a frame there are 7 steps (40 to 280) plus the picture, 8 frames, under the cap,
  // so nothing is printed.
  ASSERT_EQ(Run({"--render", Path("long.ans"), Path("out.gif"), "--frame-cells", "40"}), kToolOk) << out_.err;
  EXPECT_EQ(GifFrameCount(ReadTestFile(Path("out.gif"))), 8);
  EXPECT_EQ(out_.err, "");

  // A tall picture gets fewer frames: 12500 lines of frames at most.
  std::string tall;
  for (int i = 0; i < 100; ++i) tall += "\x1b[" + std::to_string(1 + i / 10) + ";" + std::to_string(1 + i % 10 * 8) + "HX";
  WriteTestFile(Path("tall.ans"), tall + "\x1b[2476;1HX");
  ASSERT_EQ(Run({"--render", Path("tall.ans"), Path("out.gif"), "--frame-cells", "1"}), kToolOk) << out_.err;
  // As the message says, 2476 lines allow only 5 frames (12500 / 2476, rounded down), so the step
  // grows from 1 to 25 cells.
  EXPECT_EQ(GifFrameCount(ReadTestFile(Path("out.gif"))), 4);  // 25 cells a frame: 25, 50, 75, the picture
  EXPECT_NE(out_.err.find("drawn in 4 frames of 25 cells (5 at most for 2476 lines)"), std::string::npos) << out_.err;
}

TEST_F(AnimatedGifTest, EachFrameAddsTheNextCells) {
  WriteAnimated("in.ans", 90);
  ASSERT_EQ(Run({"--render", Path("in.ans"), Path("out.gif"), "--frame-cells", "60"}), kToolOk) << out_.err;
  const DecodedGif gif = DecodeGif(ReadTestFile(Path("out.gif")));
  ASSERT_EQ(gif.frames.size(), 2u);
  // The first frame holds line 1 (60 cells) and a blank line 2; the last both.
  auto cellIsBlank = [&](const std::vector<uint32_t>& f, int x, int y) {
    // A cell is taken to be 8 by 16 pixels. It counts as blank only if all 128 of its pixels are
    // black.
    const uint32_t black = 0;
    for (int py = 0; py < 16; ++py)
      for (int px = 0; px < 8; ++px)
        if (f[static_cast<size_t>((y - 1) * 16 + py) * static_cast<size_t>(gif.width) + static_cast<size_t>((x - 1) * 8 + px)] != black)
          return false;
    return true;
  };
  EXPECT_FALSE(cellIsBlank(gif.frames[0], 1, 1));
  EXPECT_TRUE(cellIsBlank(gif.frames[0], 1, 2));
  EXPECT_FALSE(cellIsBlank(gif.frames[1], 1, 2));
}

// A plain file with no animation still renders, as a single frame. A step of 0, or --frame-cells
// with a PNG output, is refused as a usage error.
TEST_F(AnimatedGifTest, AStillPictureIsOneFrameAndBadCountsAreRefused) {
  WriteTestFile(Path("still.ans"), "Hello");
  ASSERT_EQ(Run({"--render", Path("still.ans"), Path("out.gif")}), kToolOk) << out_.err;
  EXPECT_EQ(DecodeGif(ReadTestFile(Path("out.gif"))).frames.size(), 1u);
  EXPECT_EQ(Run({"--render", Path("still.ans"), Path("out.gif"), "--frame-cells", "0"}), kToolUsageError);
  EXPECT_EQ(Run({"--render", Path("still.ans"), Path("out.png"), "--frame-cells", "5"}), kToolUsageError);
  EXPECT_NE(out_.err.find("--frame-cells goes with --render to a .gif file"), std::string::npos);
}

}  // namespace
