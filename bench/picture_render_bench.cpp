// What drawing a picture costs inside txq, without starting a process: the
// PNG of --render and the coloured text of --cat, for pictures of 25 and 100
// lines with runs of one colour and mostly block and shade characters.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "formats/png_writer.h"
#include "formats/terminal_text_writer.h"

namespace {

// Builds the same picture on every call because the seed is fixed, so every benchmark and every
// run measure identical cells. Each cell changes the attribute with a chance of 1 in 7, giving
// colour runs of about 7 cells on average; % 128 keeps the attribute's top bit clear.
std::vector<Cell> MakePicture(int lines) {
  std::mt19937 rng(20261216);
  const uint8_t art[] = {176, 177, 178, 219, 220, 223, 221, 222, 196, 179, 32, 32, 32, 46};
  std::vector<Cell> cells(static_cast<size_t>(lines) * kScreenCols);
  uint8_t attr = 0x07;
  for (Cell& c : cells) {
    if (rng() % 7 == 0) attr = static_cast<uint8_t>(rng() % 128);
    // Seven draws in ten take a character from art; the rest take a printable code from 33 to 122.
    uint8_t ch = rng() % 10 < 7 ? art[rng() % sizeof art] : static_cast<uint8_t>(33 + rng() % 90);
    c = MakeCell(ch, attr);
  }
  return cells;
}

// The picture is made once, outside the timed loop, and png is reused by each iteration; the bytes
// counter reports the size of the last PNG written.
void BM_PicturePng(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  std::vector<Cell> cells = MakePicture(lines);
  std::vector<uint8_t> png;
  std::string error;
  for (auto _ : state) {
    if (!PicturePng({cells.data(), lines, false}, &png, &error)) state.SkipWithError(error.c_str());
    // Keeps the compiler from dropping the write as unused.
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = static_cast<double>(png.size());
  state.counters["pictures/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PicturePng)->Arg(25)->Arg(100);

// range(0) is the picture's line count and range(1) picks the colour mode, any non-zero value
// meaning 24-bit colour.
void BM_PictureTerminalText(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  std::vector<Cell> cells = MakePicture(lines);
  TerminalTextOptions options;
  options.colours = state.range(1) != 0 ? TerminalColours::TrueColour : TerminalColours::Ansi16;
  size_t size = 0;
  for (auto _ : state) {
    std::string text = PictureTerminalText({cells.data(), lines, false}, options);
    size = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
  state.counters["pictures/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Both runs use 100 lines: 0 for the 16 ANSI colours, 1 for 24-bit colour.
BENCHMARK(BM_PictureTerminalText)->Args({100, 0})->Args({100, 1});

}  // namespace
