// A picture with its tune in the terminal: where the tune comes and what
// waits for it.
#include "cli/play_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/music_language.h"

namespace {

// The marker's bytes as a string whose length comes from sizeof MusicMarker rather than from a
// terminating NUL.
const std::string kStepsMarker(reinterpret_cast<const char*>(MusicMarker), sizeof MusicMarker);

// The cells of lines of text, grey on black, the marker blinking as the
// reader puts it.
std::vector<Cell> StepCells(const std::vector<std::string>& lines) {
  // Each line gets kScreenCols cells, prefilled with blanks at 0x07, so short lines are padded and
  // cell (x, y) sits at y * kScreenCols + x.
  std::vector<Cell> cells(lines.size() * kScreenCols, MakeCell(' ', 0x07));
  // Text beyond kScreenCols is cut off, but the marker search below still looks at the whole
  // string.
  for (size_t y = 0; y < lines.size(); ++y)
    for (size_t x = 0; x < lines[y].size() && x < kScreenCols; ++x) {
      // The whole line is searched, so every written cell of a marker line gets 0x87, not only the
      // marker's own cells; the padding after the text stays 0x07.
      const bool marker = lines[y].find(kStepsMarker) != std::string::npos;
      cells[y * kScreenCols + x] = MakeCell(static_cast<uint8_t>(lines[y][x]), marker ? 0x87 : 0x07);
    }
  return cells;
}

// A view over lines [from, to) that points into cells without copying, so the vector must outlive
// it; a negative to means up to the last line. Example: 4 lines, from 2, to -1 gives cells + 2 *
// kScreenCols and 4 - 2 = 2 lines.
PictureCells Picture(const std::vector<Cell>& cells, int from = 0, int to = -1) {
  PictureCells p;
  p.cells = cells.data() + from * kScreenCols;
  p.lines = (to < 0 ? static_cast<int>(cells.size() / kScreenCols) : to) - from;
  return p;
}

MusicBuffer Tune(const char* text) {
  MusicBuffer music;
  ParseMusic(music, text);
  return music;
}

// What a step list says, a letter a step: "T" text, "F" tune in the
// foreground, "B" in the background, "W" wait; each text with the lines it
// shows, as [first,end).
struct Expected {
  char kind;
  // Only 'T' steps use from and to; the others leave them at 0.
  int from = 0, to = 0;
};

// The picture is cut after the first marker line: text up to and including that line, then the
// tune, then the rest. With MB a wait is added last. With no marker, the tune comes after the
// whole picture.
TEST(PlayStepsTest, TheTuneComesAtTheMarkerInItsMode) {
  const std::string marker = "  " + kStepsMarker;
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* music;
    int markerLine;
    std::vector<Expected> steps;
  };
  const Case cases[] = {
      {"MF: the rest waits", {"top", marker, "middle", "bottom"}, "MF T120 C D", 1, {{'T', 0, 2}, {'F'}, {'T', 2, 4}}},
      {"MB: the rest comes at once, the end waits",
       {"top", marker, "middle", "bottom"},
       "MB T120 C D",
       1,
       {{'T', 0, 2}, {'B'}, {'T', 2, 4}, {'W'}}},
      {"no mode is the foreground", {marker, "after"}, "T200 L8 E", 0, {{'T', 0, 1}, {'F'}, {'T', 1, 2}}},
      {"the last mode counts", {marker, "after"}, "MB C MF D", 0, {{'T', 0, 1}, {'F'}, {'T', 1, 2}}},
      {"MF without a marker: at the end", {"top", "bottom"}, "MF C", -1, {{'T', 0, 2}, {'F'}}},
      {"MB without a marker: at the end", {"top", "bottom"}, "MB C", -1, {{'T', 0, 2}, {'B'}, {'W'}}},
      {"the marker on the last line", {"top", "x" + kStepsMarker}, "MF C", 1, {{'T', 0, 2}, {'F'}}},
      {"MB with the marker on the last line", {"top", kStepsMarker}, "MB C", 1, {{'T', 0, 2}, {'B'}, {'W'}}},
      {"a marker at the line's end", {std::string(71, '.') + kStepsMarker, "after"}, "MF C", 0,
       {{'T', 0, 1}, {'F'}, {'T', 1, 2}}},
      {"half a marker is none", {kStepsMarker.substr(0, 6), "after"}, "MF C", -1, {{'T', 0, 2}, {'F'}}},
      {"the first marker counts", {"top", kStepsMarker, kStepsMarker, "end"}, "MB C", 1, {{'T', 0, 2}, {'B'}, {'T', 2, 4}, {'W'}}},
  };
  // The same default options build the expected text and feed the code under test, so the
  // comparison checks where the picture is cut, not how it is drawn.
  TerminalTextOptions options;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Cell> cells = StepCells(c.lines);
    const MusicBuffer music = Tune(c.music);
    // Expected to be the first line holding the marker, or -1 when none does.
    EXPECT_EQ(MusicMarkerLine(Picture(cells)), c.markerLine);
    std::vector<PlayStep> expected;
    for (const Expected& e : c.steps) {
      PlayStep step;
      switch (e.kind) {
        case 'T': step.text = PictureTerminalText(Picture(cells, e.from, e.to), options); break;
        // Foreground and background steps carry the same spans, TuneSpans of the parsed tune; they
        // differ only in kind.
        case 'F': step.kind = PlayStepKind::Tune; step.tune = TuneSpans(music); break;
        case 'B': step.kind = PlayStepKind::BackgroundTune; step.tune = TuneSpans(music); break;
        case 'W': step.kind = PlayStepKind::WaitForTune; break;
      }
      expected.push_back(step);
    }
    const std::vector<PlayStep> steps = PictureWithTuneSteps(Picture(cells), options, music);
    EXPECT_EQ(steps, expected);
    // However it is cut, all of the picture is shown, as --cat shows it.
    std::string text;
    // The text of the tune and wait steps adds nothing, so joining every step's text must give the
    // uncut picture.
    for (const PlayStep& s : steps) text += s.text;
    EXPECT_EQ(text, PictureTerminalText(Picture(cells), options));
  }
}

// Each step calls one action in order: text to write, Tune to play, BackgroundTune to
// playInBackground, WaitForTune to wait.
TEST(PlayStepsTest, TheRunnerCarriesOutTheStepsInOrder) {
  std::string log;
  PlayActions actions;
  // Both play actions return this flag, and RunPlaySteps is expected to return it.
  bool device = false;
  actions.write = [&](const std::string& text) { log += "write " + text + ";"; };
  actions.play = [&](const std::vector<ToneSpan>& tune) {
    log += "play " + std::to_string(tune.size()) + ";";
    return device;
  };
  actions.playInBackground = [&](const std::vector<ToneSpan>& tune) {
    log += "background " + std::to_string(tune.size()) + ";";
    return device;
  };
  actions.wait = [&] { log += "wait;"; };

  // steps[0] and steps[3] keep the default kind and are logged as writes.
  std::vector<PlayStep> steps(5);
  steps[0].text = "a";
  steps[1].kind = PlayStepKind::Tune;
  // Only the span count is logged, so this two-span tune shows as "play 2".
  steps[1].tune = {{440, 10}, {0, 5}};
  steps[2].kind = PlayStepKind::BackgroundTune;
  steps[2].tune = {{880, 10}};
  steps[3].text = "b";
  steps[4].kind = PlayStepKind::WaitForTune;
  // The log must be the same either way, so a play action returning false does not stop the steps
  // after it.
  for (bool d : {false, true}) {
    log.clear();
    device = d;
    EXPECT_EQ(RunPlaySteps(steps, actions), d);
    EXPECT_EQ(log, "write a;play 2;background 1;write b;wait;");
  }
}

}  // namespace
