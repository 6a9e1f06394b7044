#include "platform/tune_playback.h"

#include <algorithm>
#include <utility>

#include "platform/speaker.h"

namespace {

// Steps past spans of no time and past the span the sample has reached.
void SkipEndedSpans(TunePlayback& tune, int sampleRate) {
  while (tune.span < tune.spans.size()) {
    const int ms = std::max(tune.spans[tune.span].ms, 0);
    // Each span ends at the sample its end time falls on, as RenderTones has it.
    if (tune.sample < (tune.spanStartMs + ms) * sampleRate / 1000) return;
    tune.spanStartMs += ms;
    ++tune.span;
    tune.phase = 0;  // each tone starts its wave afresh
  }
  tune.finished = true;
}

}  // namespace

void StartTune(TunePlayback& tune, std::vector<ToneSpan> spans) {
  tune = TunePlayback{};
  tune.spans = std::move(spans);
  tune.finished = tune.spans.empty();
}

void FillTuneSamples(TunePlayback& tune, int16_t* samples, int n, int sampleRate) {
  int done = 0;
  while (done < n && !tune.finished && sampleRate > 0) {
    SkipEndedSpans(tune, sampleRate);
    if (tune.finished) break;
    const ToneSpan& s = tune.spans[tune.span];
    const int64_t end = (tune.spanStartMs + s.ms) * sampleRate / 1000;
    const int count = static_cast<int>(std::min<int64_t>(end - tune.sample, n - done));
    FillSquareWave(samples + done, count, s.hz, sampleRate, &tune.phase);
    done += count;
    tune.sample += count;
  }
  if (done < n) FillSquareWave(samples + done, n - done, 0, sampleRate, &tune.phase);
  if (!tune.finished && sampleRate > 0) SkipEndedSpans(tune, sampleRate);
}

int64_t TuneMillis(const std::vector<ToneSpan>& spans) {
  int64_t total = 0;
  for (const ToneSpan& s : spans) total += std::max(s.ms, 0);
  return total;
}
