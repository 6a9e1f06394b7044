#include "platform/tone_render.h"

#include "platform/speaker.h"

std::vector<int16_t> RenderTones(const std::vector<ToneSpan>& spans, int sampleRate) {
  int64_t totalMs = 0;
  for (const ToneSpan& s : spans) totalMs += s.ms > 0 ? s.ms : 0;
  std::vector<int16_t> samples(static_cast<size_t>(totalMs * sampleRate / 1000));
  int64_t startMs = 0;
  for (const ToneSpan& s : spans) {
    if (s.ms <= 0) continue;
    const int64_t from = startMs * sampleRate / 1000;
    startMs += s.ms;
    const int64_t to = startMs * sampleRate / 1000;
    double phase = 0;
    FillSquareWave(samples.data() + from, static_cast<int>(to - from), s.hz, sampleRate, &phase);
  }
  return samples;
}

namespace {

void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string WavFileBytes(const std::vector<int16_t>& samples, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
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
  for (int16_t s : samples) PutLe(out, static_cast<uint16_t>(s), 2);
  return out;
}
