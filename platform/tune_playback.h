// A tune in the hands of the sound card's thread: the spans still to sound
// and how far it has come, turned into samples a buffer at a time. The
// samples are those RenderTones writes for the same spans, however the
// buffers cut them.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/tone_render.h"

struct TunePlayback {
  std::vector<ToneSpan> spans;
  size_t span = 0;         // the span sounding now
  int64_t spanStartMs = 0;  // its start, in milliseconds from the tune's start
  int64_t sample = 0;       // the next sample, counted from the tune's start
  double phase = 0;
  bool finished = true;     // every span has sounded (or there was none)
};

// The tune from its start.
void StartTune(TunePlayback& tune, std::vector<ToneSpan> spans);

// Writes the next n samples of the tune; silence once it is over.
void FillTuneSamples(TunePlayback& tune, int16_t* samples, int n, int sampleRate);

// How long the spans take, in milliseconds.
int64_t TuneMillis(const std::vector<ToneSpan>& spans);
