// What one Blend pass over a full 80 x 23 block costs, beside a full
// repaint of the terminal measured in the same run: the colour arithmetic
// alone, and the command's own pass on the screen, which checks the
// keyboard before each column (and so brings the display up to date each
// time, as the terminal backend does).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/blocks/blend.h"
#include "editor/blocks/blend_mix.h"
#include "common/screen_slots.h"
#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/screen_memory.h"
#include "platform/terminal_renderer.h"

namespace {

constexpr int kFirstRow = 2, kLastRow = 24;

// Screen art: runs of colours in every shade and some letters.
void FillPicture() {
  ResetScreenMemory();
  ResetConsole();
  ResetBios();
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      const uint8_t attr = static_cast<uint8_t>(((x / 6 + y) % 15 + 1) | (((x / 13 + y / 4) % 8) << 4));
      const int k = (x + 2 * y) % 7;
      const uint8_t ch = k < 5 ? kShadeChars[static_cast<size_t>(k)] : static_cast<uint8_t>('a' + (x + y) % 26);
      *ScreenCellPtr(x, y) = MakeCell(ch, attr);
    }
}

std::vector<Cell> BlockCells() {
  return std::vector<Cell>(ScreenRowPtr(kFirstRow), ScreenRowPtr(kFirstRow) + (kLastRow - kFirstRow + 1) * kScreenCols);
}

// Brings a terminal's copy up to date on every Present, as the terminal
// backend does, without writing it anywhere; no key ever comes.
class RenderingBackend : public Backend {
 public:
  TerminalRenderer renderer;
  std::string out;
  void Present() override {
    out.clear();
    RenderFrame(renderer, CurrentScreenFrame(), &out);
    ClearScrollHints();
  }
  void PollInput(int) override {}
  int64_t NowMs() override { return 0; }
  int64_t TimeOfDayMs() override { return 0; }
  void Sleep(int) override {}
  void Tone(int) override {}
  void Bell() override {}
  int MaxTextRows() override { return 25; }
  bool CanRunShell() override { return false; }
  void Suspend(const TextLines&) override {}
  void Resume() override {}
  [[noreturn]] void Halt(int) override { std::abort(); }
};

// The colour arithmetic of one pass, every inner cell of the block.
void BM_BlendPass(benchmark::State& state) {
  FillPicture();
  std::vector<Cell> cells = BlockCells();
  for (auto _ : state) {
    std::vector<Cell> out = BlendPass(cells, kScreenCols, kLastRow - kFirstRow + 1);
    benchmark::DoNotOptimize(out.data());
  }
}

// The command's pass on the screen, the keyboard checked before each column.
void BM_BlendScreenPass(benchmark::State& state) {
  FillPicture();
  ResetScreenSlots();
  RenderingBackend backend;
  InvalidateTerminal(backend.renderer);
  backend.Present();
  SetBackend(&backend);
  for (auto _ : state) {
    state.PauseTiming();
    FillPicture();  // every pass starts from the same picture
    state.ResumeTiming();
    benchmark::DoNotOptimize(BlendScreenPass(1, kFirstRow, kScreenCols, kLastRow));
  }
  SetBackend(nullptr);
}

// Everything the terminal is sent when the whole screen is drawn anew.
void BM_FullRepaint(benchmark::State& state) {
  FillPicture();
  TerminalRenderer r;
  std::string out;
  size_t bytes = 0;
  for (auto _ : state) {
    InvalidateTerminal(r);
    out.clear();
    RenderFrame(r, CurrentScreenFrame(), &out);
    ClearScrollHints();
    bytes += out.size();
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_BlendPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlendScreenPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);
