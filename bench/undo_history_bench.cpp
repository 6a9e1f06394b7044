// What the undo history costs: the processor time of one step back (or
// forward) over a whole 80 x 50 page in the 50-line mode, with the terminal
// brought up to date after it, and the memory a step of one typed
// character keeps. The whole editor runs on the headless machine.
//
// The time is the process's (the editor runs on a thread of its own), per
// step; the memory is counted by the program's own operator new: what is
// still allocated after the steps, less what was before, per step.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "bench/editor_bench_support.h"
#include "common/editor_state.h"
#include "editor/assembly/run_editor.h"
#include "editor/core/page_store.h"
#include "editor/core/undo_history.h"
#include "platform/headless_session.h"
#include "platform/key_codes.h"
#include "platform/terminal_renderer.h"

namespace {

std::atomic<int64_t> gLiveHeapBytes{0};

}  // namespace

// Every allocation of the program counted at its usable size. GCC takes the
// free below for one of a pointer that operator new returned.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  gLiveHeapBytes += static_cast<int64_t>(malloc_usable_size(p));
  return p;
}
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  gLiveHeapBytes -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

namespace {

struct EditorUnderTest {
  HeadlessSession session;
  TerminalRenderer renderer;
  std::string out;

  // lines: the page's length; tall: the 50-line mode.
  EditorUnderTest(int lines, bool tall) {
    std::error_code ec;
    const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
    if (!ec) setenv("TXQ", build.c_str(), 1);
    // A changed page claims its rescue file's name at once: not in the user's state directory.
    if (!ec) setenv("XDG_STATE_HOME", (build / "bench-state").c_str(), 1);
    renderer.colours = TerminalColours::TrueColour;
    SetTerminalSize(renderer, 80, tall ? 50 : 25);
    session.Start([lines, tall] {
      EditorOptions options;
      options.configure = [lines, tall] {
        gEditor.DEFAULTLINESPERPAGE = lines;
        gEditor.DEFAULTVGAEGA = tall;
        gEditor.RESCUEINTERVAL = 0;   // no rescue copies in the user's state directory
        gEditor.SCREENBLANKTIME = 0;  // virtual hours pass between typed characters
      };
      return RunEditor({}, options);
    });
    InvalidateTerminal(renderer);
    Render(renderer, &out);
  }
  size_t Press(const KeyEvent& key) {
    session.Key(key);
    Render(renderer, &out);
    return out.size();
  }
};

// Every cell of a 50-line page changed by one step; each iteration takes
// it back or does it again, and the terminal is brought up to date.
void BM_UndoStepOfAWholePage(benchmark::State& state) {
  EditorUnderTest ed(50, true);
  if (View().StatusRow != 50) {
    state.SkipWithError("no 50-line mode");
    return;
  }
  FillPage();
  ed.Press(ExtendedKey(scan::Home));  // the editing loop records the filled page as one step
  if (StepsBack(1) != 1) {
    state.SkipWithError("the filled page is not one step");
    return;
  }
  size_t bytes = 0;
  bool back = true;
  for (auto _ : state) {
    bytes += ed.Press(ExtendedKey(back ? scan::AltBackspace : scan::AltEquals));
    back = !back;
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  state.counters["cells"] = static_cast<double>(Current().Lines) * 80;
}

// Each typed character its own step (more than a second after the one
// before); the bytes still allocated afterwards, per step.
void BM_MemoryPerTypedCharacterStep(benchmark::State& state) {
  EditorUnderTest ed(48, false);
  ed.Press(PlainKey('a'));  // the history has taken the page as it starts
  const size_t stepsBefore = StepsBack(1);
  const size_t historyBefore = HistoryBytes(1);
  const int64_t heapBefore = gLiveHeapBytes.load();
  int typed = 0;
  for (auto _ : state) {
    ed.session.Pause(static_cast<int>(kTypingStepMs) + 100);
    ++typed;
    ed.session.Key(PlainKey(static_cast<uint8_t>('a' + typed % 26)));
  }
  const double steps = static_cast<double>(StepsBack(1) - stepsBefore);
  if (steps != static_cast<double>(typed)) state.SkipWithError("the typed characters did not make one step each");
  state.counters["steps"] = steps;
  state.counters["heap_per_step"] = static_cast<double>(gLiveHeapBytes.load() - heapBefore) / steps;
  state.counters["kept_per_step"] = static_cast<double>(HistoryBytes(1) - historyBefore) / steps;
}

}  // namespace

BENCHMARK(BM_UndoStepOfAWholePage)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
// Fewer steps than the history keeps, so none is dropped.
BENCHMARK(BM_MemoryPerTypedCharacterStep)->Iterations(3000)->Unit(benchmark::kMicrosecond);
