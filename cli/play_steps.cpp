/*
 * Turns a picture and its tune into an ordered list of steps and then carries them out.
 * MusicMarkerLine finds where the tune goes, and PictureWithTuneSteps splits the picture's
 * coloured text there around one tune step. RunPlaySteps hands each step to the write, play,
 * background and wait actions, such as the speaker ones SpeakerPlayActions builds. The list
 * depends only on its inputs, so it can be built and compared before anything sounds.
 */
#include "cli/play_steps.h"

#include <cstddef>
#include <utility>

#include "formats/music_language.h"
#include "platform/speaker.h"

namespace {

// Needs x + 9 <= kScreenCols, which MusicMarkerLine's loop keeps, so the nine cells compared stay
// within the line.
bool MarkerAt(const Cell* line, int x) {
  for (int i = 0; i < 9; ++i)
    if (CellChar(line[x + i]) != MusicMarker[i]) return false;
  return true;
}

// The coloured text of lines [from, to) of the picture.
std::string LinesText(const PictureCells& picture, int from, int to, const TerminalTextOptions& options) {
  // Empty when the marker is on the last line: split then equals lines, and AddText drops the
  // empty text.
  if (to <= from) return {};
  PictureCells part = picture;
  part.cells = picture.cells + static_cast<ptrdiff_t>(from) * kScreenCols;
  part.lines = to - from;
  return PictureTerminalText(part, options);
}

void AddText(std::vector<PlayStep>& steps, std::string text) {
  if (text.empty()) return;
  PlayStep step;
  step.text = std::move(text);
  steps.push_back(std::move(step));
}

void AddTune(std::vector<PlayStep>& steps, PlayStepKind kind, std::vector<ToneSpan> tune) {
  PlayStep step;
  step.kind = kind;
  step.tune = std::move(tune);
  steps.push_back(std::move(step));
}

}  // namespace

int MusicMarkerLine(const PictureCells& picture) {
  for (int line = 0; line < picture.lines; ++line) {
    const Cell* cells = picture.cells + static_cast<ptrdiff_t>(line) * kScreenCols;
    for (int x = 0; x + 9 <= kScreenCols; ++x)
      if (MarkerAt(cells, x)) return line;
  }
  return -1;
}

std::vector<PlayStep> PictureWithTuneSteps(const PictureCells& picture, const TerminalTextOptions& options,
                                           const MusicBuffer& music) {
  const int marker = MusicMarkerLine(picture);
  const int split = marker < 0 ? picture.lines : marker + 1;  // the tune comes after the marker's line
  std::vector<PlayStep> steps;
  AddText(steps, LinesText(picture, 0, split, options));
  AddTune(steps, music.background ? PlayStepKind::BackgroundTune : PlayStepKind::Tune, TuneSpans(music));
  AddText(steps, LinesText(picture, split, picture.lines, options));
  if (music.background) AddTune(steps, PlayStepKind::WaitForTune, {});
  return steps;
}

PlayActions SpeakerPlayActions(std::function<void(const std::string&)> write) {
  PlayActions actions;
  actions.write = std::move(write);
  actions.play = SpeakerPlay;
  actions.playInBackground = SpeakerPlayInBackground;
  actions.wait = SpeakerWaitBackground;
  return actions;
}

bool RunPlaySteps(const std::vector<PlayStep>& steps, const PlayActions& actions) {
  bool heard = false;
  for (const PlayStep& step : steps) {
    switch (step.kind) {
      case PlayStepKind::Text: actions.write(step.text); break;
      // The action runs before || is tested, so every tune is played even when an earlier one was
      // already heard.
      case PlayStepKind::Tune: heard = actions.play(step.tune) || heard; break;
      case PlayStepKind::BackgroundTune: heard = actions.playInBackground(step.tune) || heard; break;
      case PlayStepKind::WaitForTune: actions.wait(); break;
    }
  }
  return heard;
}
