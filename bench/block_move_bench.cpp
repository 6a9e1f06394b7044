// What moving a floating block sends to the terminal: a 20 x 10 copy over a
// full page of coloured picture, moved one cell right and back, beside a
// full repaint of the same screen measured in the same run. The counter
// "share" is the bytes of one move over those of the full repaint.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/editor_bench_support.h"
#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "editor/assembly/run_editor.h"
#include "platform/headless_session.h"
#include "platform/key_codes.h"
#include "platform/terminal_renderer.h"

namespace {

struct FloatingBlockUnderTest {
  HeadlessSession session;
  TerminalRenderer renderer;
  std::string out;

  FloatingBlockUnderTest() {
    std::error_code ec;
    const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
    if (!ec) setenv("TXQ", build.c_str(), 1);
    // A changed page claims its rescue file's name at once: not in the user's state directory.
    if (!ec) setenv("XDG_STATE_HOME", (build / "bench-state").c_str(), 1);
    session.Start([] {
      EditorOptions options;
      options.configure = [] { gEditor.RESCUEINTERVAL = 0; };  // no rescue copies in the user's state directory
      return RunEditor({}, options);
    });
    FillPage();
    // Alt-K, a 20 x 10 rectangle from column 30, row 5, and Copy.
    Press(ExtendedKey(scan::AltK));
    for (int i = 0; i < 29; ++i) Press(ExtendedKey(scan::Right));
    for (int i = 0; i < 3; ++i) Press(ExtendedKey(scan::Down));
    Press(PlainKey('b'));
    for (int i = 0; i < 19; ++i) Press(ExtendedKey(scan::Right));
    for (int i = 0; i < 9; ++i) Press(ExtendedKey(scan::Down));
    Press(PlainKey('e'));
    Press(PlainKey('c'));
    InvalidateTerminal(renderer);
    Render(renderer, &out);
  }
  size_t Press(const KeyEvent& key) {
    session.Key(key);
    Render(renderer, &out);
    return out.size();
  }
  size_t FullRepaint() {
    InvalidateTerminal(renderer);
    Render(renderer, &out);
    return out.size();
  }
};

void BM_FloatingBlockMovedOneCell(benchmark::State& state) {
  FloatingBlockUnderTest ed;
  const size_t full = ed.FullRepaint();
  size_t bytes = 0;
  bool right = true;
  for (auto _ : state) {
    bytes += ed.Press(ExtendedKey(right ? scan::Right : scan::Left));
    right = !right;
  }
  const double perMove = static_cast<double>(bytes) / static_cast<double>(state.iterations());
  state.counters["bytes"] = perMove;
  state.counters["repaint"] = static_cast<double>(full);
  state.counters["share"] = perMove / static_cast<double>(full);
  // Only what the block uncovers and covers may be sent.
  if (perMove * 3 > static_cast<double>(full)) state.SkipWithError("a one-cell move sent more than a third of a repaint");
}

void BM_FullRepaint(benchmark::State& state) {
  FloatingBlockUnderTest ed;
  size_t bytes = 0;
  for (auto _ : state) bytes += ed.FullRepaint();
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_FloatingBlockMovedOneCell);
BENCHMARK(BM_FullRepaint);
