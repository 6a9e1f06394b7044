// ANSI files: how fast the writer makes them and the reader loads them, on a
// set of generated pictures, and the reader against libvterm parsing the
// same files on an 80-column screen in the same run.
//
//   AnsiWrite        WriteAnsiFile to a RAM disk, whole files (MB of file written)
//   AnsiReadFile     ReadAnsiFile of those files, with the page shown and the undo copy taken
//   AnsiReadBytes    the reader alone on the files held in memory, into a picture target
//   Vterm*           vterm_input_write of the same files: the bytes as they are
//                    (Raw), or with every code page 437 character as its UTF-8
//                    glyph, as a terminal showing the picture receives them (Utf8)
//   ReaderVsVterm    both on every file in turn; ratio = vterm time / reader time
//
// MB/s is always counted in bytes of the ANSI files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "formats/write_order.h"
#include "common/editor_state.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"
#include "formats/ansi_reader.h"
#include "formats/byte_source.h"
#include "editor/files/picture_load_state.h"
#include "editor/files/picture_loading.h"
#include "editor/files/picture_saving.h"
#include "formats/picture_target.h"
#include "formats/music_buffer.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/screen_memory.h"

#ifdef TXQ_HAVE_VTERM
#include "platform/cp437.h"
#include "tests/support/vterm_screen.h"
#endif

namespace {

constexpr int kPictures = 24;

struct Picture {
  std::vector<Cell> cells;  // 48 x 80
  FileInfo info;
  std::string bytes;  // the file the writer made
  std::string utf8;   // the same with code page 437 characters as UTF-8
};

struct Fixture {
  std::string dir;
  std::vector<Picture> pictures;
  size_t totalBytes = 0;

  ~Fixture() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

// Screen art as it comes: runs of one colour, shading and block characters,
// text, wide blank areas, full lines, a few blinking cells.
std::vector<Cell> MakePicture(std::mt19937& rng) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  const uint8_t blocks[] = {176, 177, 178, 219, 220, 223, 221, 222, 254, 196, 205, 179, 186};
  std::vector<Cell> cells(48 * 80, MakeCell(' ', 0x07));
  for (int y = 0; y < 47; ++y) {
    int x = 0;
    if (pick(6) == 0) x = 10 + pick(40);  // indented
    while (x < 80) {
      int run = 1 + pick(12);
      int kind = pick(10);
      uint8_t attr = static_cast<uint8_t>(pick(16) | pick(8) << 4 | (pick(40) == 0 ? 0x80 : 0));
      for (int i = 0; i < run && x < 80; ++i, ++x) {
        uint8_t ch;
        if (kind < 4)
          ch = blocks[pick(sizeof blocks)];
        else if (kind < 7)
          ch = static_cast<uint8_t>('a' + pick(26));
        else
          ch = ' ';
        if (kind == 9) attr = 0x07;  // blank in the blank colours
        cells[static_cast<size_t>(y) * 80 + static_cast<size_t>(x)] = MakeCell(ch, attr);
      }
      if (pick(25) == 0) break;  // the rest of the line blank
    }
  }
  return cells;
}

void ResetEditor() {
  SetBackend(nullptr);
  ResetMachine();
  ResetScreenMemory();
  ResetConsole();
  gEditor = EditorState{};
  gPageFill.BlankFore = gPageFill.DefaultFore = 7;
  gPageFill.BlankBack = gPageFill.DefaultBack = 0;
  gPages = PageStore{};
  InitPages();
  gPages.CurrentFile = FileInfoDefaults();
  AllocPage(1, 48, true);
  ShowPage(1);
  ResetMusic();
  ResetWriteOrder();
}

Fixture& Pictures() {
  static Fixture f;
  if (!f.dir.empty()) return f;
  {
    Fixture& fx = f;
    std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm/txq-ansi-bench-XXXXXX" : "/tmp/txq-ansi-bench-XXXXXX";
    std::vector<char> pattern(base.begin(), base.end());
    pattern.push_back('\0');
    fx.dir = std::string(mkdtemp(pattern.data())) + "/";
    ResetEditor();
    std::mt19937 rng(7);
    for (int i = 0; i < kPictures; ++i) {
      Picture p;
      p.cells = MakePicture(rng);
      p.info = FileInfoDefaults();
      p.info.Dir = fx.dir;
      p.info.Name = "PIC" + std::to_string(i);
      p.info.AnsiExt = "ANS";
      p.info.ClearScreen = static_cast<uint8_t>(i % 3);
      p.info.ExtraLines = 0;
      Current().Buffer = p.cells;
      WriteAnsiFile(1, 1, 80, 0, p.info);
      std::ifstream in(FilePath(p.info, "ANS"), std::ios::binary);
      p.bytes.assign(std::istreambuf_iterator<char>(in), {});
#ifdef TXQ_HAVE_VTERM
      for (char c : p.bytes) {
        uint8_t b = static_cast<uint8_t>(c);
        p.utf8 += b >= 0x80 ? Cp437ToUtf8(b) : std::string(1, c);
      }
#endif
      fx.totalBytes += p.bytes.size();
      fx.pictures.push_back(std::move(p));
    }
  }
  return f;
}

void BM_AnsiWrite(benchmark::State& state) {
  Fixture& f = Pictures();
  ResetEditor();
  for (auto _ : state)
    for (const Picture& p : f.pictures) {
      state.PauseTiming();
      Current().Buffer = p.cells;
      state.ResumeTiming();
      benchmark::DoNotOptimize(WriteAnsiFile(1, 1, 80, 0, p.info));
    }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.totalBytes));
}
BENCHMARK(BM_AnsiWrite)->Unit(benchmark::kMillisecond);

void BM_AnsiReadFile(benchmark::State& state) {
  Fixture& f = Pictures();
  ResetEditor();
  for (auto _ : state)
    for (const Picture& p : f.pictures) {
      gPages.CurrentFile = p.info;
      ResetWriteOrder();
      benchmark::DoNotOptimize(ReadAnsiFile());
    }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.totalBytes));
}
BENCHMARK(BM_AnsiReadFile)->Unit(benchmark::kMillisecond);

void ReadFromMemory(const Picture& p) {
  // One target for every read, as the page was: only its cells are cleared.
  static PictureTarget target;
  StartTarget(target, kMinPageLines, gPageFill.BlankFore, gPageFill.BlankBack);
  ByteSource in = MemorySource(p.bytes.data(), p.bytes.size());
  benchmark::DoNotOptimize(ReadAnsi(in, target, EditorReadOptions()));
}

void BM_AnsiReadBytes(benchmark::State& state) {
  Fixture& f = Pictures();
  ResetEditor();
  for (auto _ : state)
    for (const Picture& p : f.pictures) ReadFromMemory(p);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.totalBytes));
}
BENCHMARK(BM_AnsiReadBytes)->Unit(benchmark::kMillisecond);

#ifdef TXQ_HAVE_VTERM

// 48 rows: the tallest picture fits without scrolling.
struct Vterm {
  explicit Vterm(bool utf8) : screen(80, 48, utf8) {}
  VtermScreen screen;
};

void ParseWithVterm(Vterm& term, const std::string& bytes) {
  term.screen.Reset();
  term.screen.Feed(bytes);
}

void BM_VtermRaw(benchmark::State& state) {
  Fixture& f = Pictures();
  Vterm term(false);
  for (auto _ : state)
    for (const Picture& p : f.pictures) ParseWithVterm(term, p.bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.totalBytes));
}
BENCHMARK(BM_VtermRaw)->Unit(benchmark::kMillisecond);

void BM_VtermUtf8(benchmark::State& state) {
  Fixture& f = Pictures();
  Vterm term(true);
  for (auto _ : state)
    for (const Picture& p : f.pictures) ParseWithVterm(term, p.utf8);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.totalBytes));
}
BENCHMARK(BM_VtermUtf8)->Unit(benchmark::kMillisecond);

void BM_ReaderVsVterm(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Fixture& f = Pictures();
  ResetEditor();
  Vterm raw(false), utf8(true);
  Clock::duration reader{}, vtermRaw{}, vtermUtf8{};
  for (auto _ : state)
    for (const Picture& p : f.pictures) {
      auto t0 = Clock::now();
      ReadFromMemory(p);
      auto t1 = Clock::now();
      ParseWithVterm(raw, p.bytes);
      auto t2 = Clock::now();
      ParseWithVterm(utf8, p.utf8);
      auto t3 = Clock::now();
      reader += t1 - t0;
      vtermRaw += t2 - t1;
      vtermUtf8 += t3 - t2;
    }
  auto mbps = [&](Clock::duration d) {
    double s = std::chrono::duration<double>(d).count();
    return static_cast<double>(state.iterations() * f.totalBytes) / s / 1e6;
  };
  state.counters["reader_MBps"] = mbps(reader);
  state.counters["vterm_raw_MBps"] = mbps(vtermRaw);
  state.counters["vterm_utf8_MBps"] = mbps(vtermUtf8);
  state.counters["ratio_raw"] = std::chrono::duration<double>(vtermRaw) / std::chrono::duration<double>(reader);
  state.counters["ratio_utf8"] = std::chrono::duration<double>(vtermUtf8) / std::chrono::duration<double>(reader);
}
BENCHMARK(BM_ReaderVsVterm)->Unit(benchmark::kMillisecond);

#endif

}  // namespace
