// The readers of the formats of other editors against the ANSI reader, per
// byte of file, on the same generated pictures written by txq's own writers
// (and, for the formats txq reads only, in their own layout), each read from
// memory into a picture target. Compare the MB/s of each with AnsiReader's
// in the same run.
//
//   Reader/ansi, Reader/utf8, Reader/xbin, Reader/bin, Reader/pcboard
//   TundraReader   the pictures with a colour command before every cell
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "formats/byte_sink.h"
#include "formats/byte_source.h"
#include "formats/picture_formats.h"
#include "formats/picture_target.h"
#include "formats/picture_write.h"
#include "platform/vga_palette.h"

namespace {

constexpr int kPictures = 24, kLines = 48;

// Screen art as it comes: runs of one colour, blocks, shades and text.
std::vector<Cell> MakePicture(std::mt19937& rng) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  const uint8_t art[] = {176, 177, 178, 219, 220, 223, 221, 222, 196, 179, ' ', ' ', '.', 'A', 'x'};
  std::vector<Cell> cells(static_cast<size_t>(kLines) * kScreenCols, MakeCell(' ', 0x07));
  uint8_t attr = 0x07;
  for (Cell& c : cells) {
    if (pick(7) == 0) attr = static_cast<uint8_t>(pick(16) | pick(8) << 4);
    c = MakeCell(art[pick(static_cast<int>(sizeof art))], attr);
  }
  return cells;
}

struct Files {
  std::vector<std::string> bytes;
  size_t total = 0;
};

const Files& FilesOf(PictureFormat format) {
  static std::vector<std::pair<PictureFormat, Files>> made;
  for (const auto& [f, files] : made)
    if (f == format) return files;
  std::mt19937 rng(20261217);
  Files files;
  for (int i = 0; i < kPictures; ++i) {
    const std::vector<Cell> cells = MakePicture(rng);
    std::string out;
    if (format == PictureFormat::Tundra) {
      out = "\x18TUNDRA24";
      for (Cell c : cells) {
        const Rgb fg = VgaColour(CellAttr(c) & 15), bg = VgaColour(CellAttr(c) >> 4);
        out += "\x06" + std::string(1, static_cast<char>(CellChar(c))) + '\0' + static_cast<char>(fg.r) +
               static_cast<char>(fg.g) + static_cast<char>(fg.b) + '\0' + static_cast<char>(bg.r) +
               static_cast<char>(bg.g) + static_cast<char>(bg.b);
      }
    } else {
      const PictureArea area = ClampArea(cells.data(), kLines, 1, 1, kScreenCols, 0, kLines);
      ByteSink sink = StringSink(out);
      FormatEntry(format).write(area, WriteOptions{}, sink);
      if (format == PictureFormat::Bin) out.resize(out.size() - 129);  // the record: the reader is told the width
    }
    files.total += out.size();
    files.bytes.push_back(std::move(out));
  }
  made.emplace_back(format, std::move(files));
  return made.back().second;
}

void Read(benchmark::State& state, PictureFormat format) {
  const Files& files = FilesOf(format);
  PictureTarget t;
  for (auto _ : state)
    for (const std::string& file : files.bytes) {
      StartTarget(t, 25, 7, 0);
      if (format == PictureFormat::Bin) {
        t.sauce.present = true;
        t.sauce.dataType = kSauceDataBinaryText;
        t.sauce.fileType = 40;
      }
      ByteSource in = MemorySource(file.data(), file.size());
      FormatEntry(format).read(in, t, ReadOptions{});
      benchmark::DoNotOptimize(t.cells.data());
    }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * files.total));
  state.counters["KiB/picture"] = static_cast<double>(files.total) / kPictures / 1024;
}

}  // namespace

BENCHMARK_CAPTURE(Read, ansi, PictureFormat::Ansi)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, utf8, PictureFormat::Utf8Ansi)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, xbin, PictureFormat::XBin)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, bin, PictureFormat::Bin)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, pcboard, PictureFormat::PcBoard)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, tundra, PictureFormat::Tundra)->Unit(benchmark::kMillisecond);
