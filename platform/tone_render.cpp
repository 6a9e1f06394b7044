/*
 * Turns a list of timed tones into 16-bit mono samples and WAV file bytes. Durations are summed
 * and cut in milliseconds. RenderTonesInPieces makes the samples span by span through
 * FillSquareWave into one reused buffer and hands each piece to a callback; RenderTones collects
 * them all. WavHeader with AppendWavSampleBytes lets a file be written as it is rendered.
 */
#include "platform/tone_render.h"

#include <algorithm>

#include "platform/speaker.h"

namespace {

// One piece's buffer: at 48000 Hz a one-second tone of 48000 samples goes out as 16384, 16384 and
// 15232.
constexpr size_t kPieceSamples = 16384;

// The sample a time falls on.
int64_t SampleAt(int64_t ms, int sampleRate) { return ms * sampleRate / 1000; }

void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

int64_t TonesMillis(const std::vector<ToneSpan>& spans) {
  int64_t totalMs = 0;
  for (const ToneSpan& s : spans) totalMs += s.ms > 0 ? s.ms : 0;
  return totalMs;
}

std::vector<ToneSpan> TonesUpTo(const std::vector<ToneSpan>& spans, int64_t maxMs) {
  std::vector<ToneSpan> kept;
  int64_t startMs = 0;
  for (const ToneSpan& s : spans) {
    if (s.ms <= 0) continue;
    // Spans of 300 and 300 ms with maxMs 500 keep 300 and 200; any later span is dropped.
    if (startMs >= maxMs) break;
    ToneSpan part = s;
    part.ms = static_cast<int>(std::min<int64_t>(s.ms, maxMs - startMs));
    kept.push_back(part);
    startMs += part.ms;
  }
  return kept;
}

size_t TonesSampleCount(const std::vector<ToneSpan>& spans, int sampleRate) {
  return static_cast<size_t>(SampleAt(TonesMillis(spans), sampleRate));
}

bool RenderTonesInPieces(const std::vector<ToneSpan>& spans, int sampleRate,
                         const std::function<bool(const int16_t* samples, size_t count)>& put) {
  std::vector<int16_t> piece(kPieceSamples);
  int64_t startMs = 0;
  for (const ToneSpan& s : spans) {
    if (s.ms <= 0) continue;
    // Bounds come from the running millisecond total: at 44100 Hz ten 1 ms spans end on sample
    // 441, where 44 per span would give 440.
    const int64_t from = SampleAt(startMs, sampleRate);
    startMs += s.ms;
    const int64_t to = SampleAt(startMs, sampleRate);
    double phase = 0;  // carried from piece to piece: one tone, one wave
    for (int64_t at = from; at < to;) {
      const int n = static_cast<int>(std::min<int64_t>(to - at, static_cast<int64_t>(kPieceSamples)));
      FillSquareWave(piece.data(), n, s.hz, sampleRate, &phase);
      if (!put(piece.data(), static_cast<size_t>(n))) return false;
      at += n;
    }
  }
  return true;
}

std::vector<int16_t> RenderTones(const std::vector<ToneSpan>& spans, int sampleRate) {
  std::vector<int16_t> samples;
  samples.reserve(TonesSampleCount(spans, sampleRate));
  RenderTonesInPieces(spans, sampleRate, [&](const int16_t* p, size_t n) {
    samples.insert(samples.end(), p, p + n);
    return true;
  });
  return samples;
}

std::string WavHeader(size_t sampleCount, int sampleRate) {
  // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of format chunk and 8 of data
  // header, hence 36 plus the samples.
  const uint32_t dataBytes = static_cast<uint32_t>(sampleCount * 2);
  std::string out = "RIFF";
  PutLe(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);  // the size of the format chunk
  PutLe(out, 1, 2);   // PCM
  PutLe(out, 1, 2);   // one channel
  PutLe(out, static_cast<uint32_t>(sampleRate), 4);
  PutLe(out, static_cast<uint32_t>(sampleRate) * 2, 4);  // bytes a second
  PutLe(out, 2, 2);                                      // bytes a sample
  PutLe(out, 16, 2);                                     // bits a sample
  out += "data";
  PutLe(out, dataBytes, 4);
  return out;
}

void AppendWavSampleBytes(std::string* out, const int16_t* samples, size_t count) {
  // The unsigned cast keeps the two's-complement bits, so -1 is written as FF FF.
  for (size_t i = 0; i < count; ++i) PutLe(*out, static_cast<uint16_t>(samples[i]), 2);
}

std::string WavFileBytes(const std::vector<int16_t>& samples, int sampleRate) {
  std::string out = WavHeader(samples.size(), sampleRate);
  AppendWavSampleBytes(&out, samples.data(), samples.size());
  return out;
}
