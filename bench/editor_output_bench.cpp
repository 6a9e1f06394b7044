// What the running editor sends to the terminal: the bytes (and the time)
// for one typed character, for the view scrolled by one line with Down on
// the last row, for one cell painted in paint mode and for one step of a
// line drawn in draw mode. The whole editor runs on the headless machine; after each key
// the terminal renderer brings its copy of the terminal up to date.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "bench/editor_bench_support.h"
#include "common/editor_state.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"
#include "editor/assembly/run_editor.h"
#include "platform/headless_session.h"
#include "platform/key_codes.h"
#include "platform/terminal_renderer.h"

namespace {

// With TXQ_SHOW_BYTES set: what the last key sent, control bytes as ^X.
void ShowBytes(const char* what, const std::string& out) {
  if (!std::getenv("TXQ_SHOW_BYTES")) return;
  std::string shown;
  for (unsigned char c : out) shown += c < 32 ? "^" + std::string(1, static_cast<char>(c + 64)) : std::string(1, static_cast<char>(c));
  std::fprintf(stderr, "%s: %s\n", what, shown.c_str());
}

struct EditorUnderTest {
  HeadlessSession session;
  TerminalRenderer renderer;
  std::string out;

  explicit EditorUnderTest(bool trueColour) {
    // The intro screen is beside the programs, one directory up.
    std::error_code ec;
    const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
    if (!ec) setenv("TXQ", build.c_str(), 1);
    // A changed page claims its rescue file's name at once: not in the user's state directory.
    if (!ec) setenv("XDG_STATE_HOME", (build / "bench-state").c_str(), 1);
    renderer.colours = trueColour ? TerminalColours::TrueColour : TerminalColours::Ansi16;
    session.Start([] {
      EditorOptions options;
      options.configure = [] {
        gEditor.DEFAULTLINESPERPAGE = 255;
        gEditor.RESCUEINTERVAL = 0;  // no rescue copies in the user's state directory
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

void BM_TypedCharacter(benchmark::State& state) {
  EditorUnderTest ed(state.range(0) != 0);
  size_t bytes = 0;
  int typed = 0;
  for (auto _ : state) {
    if (++typed % 70 == 0) {  // before the row fills up, empty it again
      state.PauseTiming();
      ed.Press(ExtendedKey(scan::AltY));
      ed.Press(ExtendedKey(scan::Home));
      state.ResumeTiming();
    }
    bytes += ed.Press(PlainKey(static_cast<uint8_t>('a' + typed % 26)));
  }
  ShowBytes("one typed character", ed.out);
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

void BM_ViewScrolledByDown(benchmark::State& state) {
  EditorUnderTest ed(state.range(0) != 0);
  FillPage();
  ed.Press(ExtendedKey(scan::CtrlEnd));
  size_t bytes = 0;
  for (auto _ : state) {
    if (Current().Top >= Current().Lines - View().Height() + 1) {  // at the end: back to the top
      state.PauseTiming();
      ed.Press(ExtendedKey(scan::CtrlPgUp));
      ed.Press(ExtendedKey(scan::CtrlEnd));
      state.ResumeTiming();
    }
    bytes += ed.Press(ExtendedKey(scan::Down));
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

// The pen goes along a row and back along the next one, so every step
// reaches a cell of the picture it has not changed yet; at the page's end
// the mode is left with Esc (which takes it all back) and entered again.
struct Snake {
  bool right = true;
  // The key for the next step; a row change where the row ends.
  uint8_t Next() {
    const int x = CursorX();
    if ((right && x >= 79) || (!right && x <= 2)) {
      right = !right;
      return scan::Down;
    }
    return right ? scan::Right : scan::Left;
  }
  bool AtPageEnd() const { return LineOfRow(CursorY()) >= Current().Lines - 1; }
};

// Bytes per step of a modal loop entered with modeKey (and the keys in
// setup): the cursor snakes over a full page, and at its end the mode is
// left with Esc and entered again.
void ModalStepBytes(benchmark::State& state, uint8_t modeKey, std::initializer_list<KeyEvent> setup,
                    const char* label) {
  EditorUnderTest ed(state.range(0) != 0);
  FillPage();
  const auto enter = [&] {
    ed.Press(ExtendedKey(scan::CtrlPgUp));
    ed.Press(ExtendedKey(modeKey));
    for (const KeyEvent& key : setup) ed.Press(key);
  };
  enter();
  Snake pen;
  size_t bytes = 0;
  for (auto _ : state) {
    if (pen.AtPageEnd()) {
      state.PauseTiming();
      ed.Press(PlainKey(27));
      enter();
      pen = Snake{};
      state.ResumeTiming();
    }
    bytes += ed.Press(ExtendedKey(pen.Next()));
  }
  ShowBytes(label, ed.out);
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

// Paint mode with Paint on: every step paints the cell it enters.
void BM_PaintedCell(benchmark::State& state) { ModalStepBytes(state, scan::AltP, {PlainKey('p')}, "one painted cell"); }

// Draw mode: every step writes a line character over the picture and moves
// the direction marker on.
void BM_DrawnLineStep(benchmark::State& state) { ModalStepBytes(state, scan::AltD, {}, "one drawn line step"); }

}  // namespace

// Argument: 0 = the 16 ANSI colours, 1 = 24-bit colour.
BENCHMARK(BM_TypedCharacter)->Arg(0)->Arg(1);
BENCHMARK(BM_ViewScrolledByDown)->Arg(0)->Arg(1);
BENCHMARK(BM_PaintedCell)->Arg(0)->Arg(1);
BENCHMARK(BM_DrawnLineStep)->Arg(0)->Arg(1);
