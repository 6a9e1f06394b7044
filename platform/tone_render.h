// Sound as a list of timed tones, turned into samples: what the speaker plays
// written into memory instead, for a sound file or for a test to measure.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A square wave at hz for ms milliseconds; hz 0 (or less) is silence.
struct ToneSpan {
  int hz = 0;
  int ms = 0;
  bool operator==(const ToneSpan&) const = default;
};

constexpr int kRenderRate = 48000;

// How long the spans last together, in milliseconds.
int64_t TonesMillis(const std::vector<ToneSpan>& spans);
// The spans that fit into the first maxMs milliseconds: the one that
// reaches past it is shortened, the rest left out.
std::vector<ToneSpan> TonesUpTo(const std::vector<ToneSpan>& spans, int64_t maxMs);
// How many samples RenderTones makes of the spans.
size_t TonesSampleCount(const std::vector<ToneSpan>& spans, int sampleRate = kRenderRate);

// The spans one after the other as 16-bit mono samples at sampleRate. Each
// span starts at the sample its start time falls on (so rounding never adds
// up), and each tone starts its wave afresh, as the speaker does when it is
// switched on.
std::vector<int16_t> RenderTones(const std::vector<ToneSpan>& spans, int sampleRate = kRenderRate);
// The same samples handed to put a piece at a time, in order, so that a long
// tune never has to be held whole. Stops when put returns false; false then.
bool RenderTonesInPieces(const std::vector<ToneSpan>& spans, int sampleRate,
                         const std::function<bool(const int16_t* samples, size_t count)>& put);

// The header of a WAV file holding sampleCount samples (PCM, 16 bits, one
// channel); the samples follow it as WavSampleBytes gives them.
std::string WavHeader(size_t sampleCount, int sampleRate = kRenderRate);
// The samples as a WAV file stores them (16-bit little-endian).
void AppendWavSampleBytes(std::string* out, const int16_t* samples, size_t count);
// The bytes of a whole WAV file holding the samples.
std::string WavFileBytes(const std::vector<int16_t>& samples, int sampleRate = kRenderRate);
