// Sound as a list of timed tones, turned into samples: what the speaker plays
// written into memory instead, for a sound file or for a test to measure.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A square wave at hz for ms milliseconds; hz 0 (or less) is silence.
struct ToneSpan {
  int hz = 0;
  int ms = 0;
  bool operator==(const ToneSpan&) const = default;
};

constexpr int kRenderRate = 48000;

// The spans one after the other as 16-bit mono samples at sampleRate. Each
// span starts at the sample its start time falls on (so rounding never adds
// up), and each tone starts its wave afresh, as the speaker does when it is
// switched on.
std::vector<int16_t> RenderTones(const std::vector<ToneSpan>& spans, int sampleRate = kRenderRate);

// The bytes of a WAV file holding the samples (PCM, 16 bits, one channel).
std::string WavFileBytes(const std::vector<int16_t>& samples, int sampleRate = kRenderRate);
