// What bringing a terminal up to date costs, in bytes sent and in time: one
// changed cell, a full repaint, and the editor's view scrolled by one line.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "platform/bios.h"
#include "platform/console.h"
#include "platform/screen_memory.h"
#include "platform/terminal_renderer.h"

namespace {

std::mt19937 gRng(42);

// Runs of one colour, as drawings have, with varied characters.
void FillPictureRow(int y, int seed) {
  for (int x = 1; x <= 80; ++x) {
    uint8_t attr = static_cast<uint8_t>(((x / 8 + seed) % 15 + 1) | (((x / 16) % 8) << 4));
    *ScreenCellPtr(x, y) = MakeCell(static_cast<uint8_t>(32 + gRng() % 224), attr);
  }
}

void FillPicture() {
  ResetScreenMemory();
  ResetConsole();
  ResetBios();
  for (int y = 1; y <= 25; ++y) FillPictureRow(y, y);
}

void Render(TerminalRenderer& r, std::string* out) {
  out->clear();
  RenderFrame(r, CurrentScreenFrame(), out);
  ClearScrollHints();
}

void SetMode(TerminalRenderer& r, const benchmark::State& state) {
  r.colours = state.range(0) != 0 ? TerminalColours::TrueColour : TerminalColours::Ansi16;
}

void BM_OneChangedCell(benchmark::State& state) {
  FillPicture();
  static TerminalRenderer r;
  SetMode(r, state);
  InvalidateTerminal(r);
  std::string out;
  Render(r, &out);
  size_t bytes = 0;
  int i = 0;
  for (auto _ : state) {
    Cell* c = ScreenCellPtr(1 + (i * 37) % 80, 1 + (i * 11) % 25);
    *c = MakeCell(static_cast<uint8_t>(CellChar(*c) ^ 1), CellAttr(*c));
    ++i;
    Render(r, &out);
    bytes += out.size();
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

void BM_FullRepaint(benchmark::State& state) {
  FillPicture();
  static TerminalRenderer r;
  SetMode(r, state);
  std::string out;
  size_t bytes = 0;
  for (auto _ : state) {
    InvalidateTerminal(r);
    Render(r, &out);
    bytes += out.size();
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

// Rows 2..24 of 25 move up by one and a new line enters at the bottom, as
// the editor's view scrolls.
void BM_ScrollView(benchmark::State& state) {
  FillPicture();
  static TerminalRenderer r;
  SetMode(r, state);
  InvalidateTerminal(r);
  std::string out;
  Render(r, &out);
  size_t bytes = 0;
  int line = 0;
  for (auto _ : state) {
    SetWindow(1, 2, 80, 24);
    GotoXY(1, 1);
    DelLine();
    FillPictureRow(24, line++);
    FullWindow();
    Render(r, &out);
    bytes += out.size();
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

}  // namespace

// Argument: 0 = the 16 ANSI colours, 1 = 24-bit colour.
BENCHMARK(BM_OneChangedCell)->Arg(0)->Arg(1);
BENCHMARK(BM_FullRepaint)->Arg(0)->Arg(1);
BENCHMARK(BM_ScrollView)->Arg(0)->Arg(1);
