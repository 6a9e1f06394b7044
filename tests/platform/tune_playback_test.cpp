#include "platform/tune_playback.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The sound card asks for the samples a buffer at a time, of whatever size
// it likes: the tune must come out as the renderer writes it, then silence.
TEST(TunePlaybackTest, TheBuffersHoldTheRenderedTuneThenSilence) {
  struct Case {
    const char* name;
    std::vector<ToneSpan> spans;
    int rate;
    int buffer;
  };
  const Case cases[] = {
      {"notes and a pause", {{440, 30}, {0, 7}, {880, 13}}, 48000, 512},
      {"a buffer of one sample", {{262, 5}, {294, 3}}, 8000, 1},
      {"spans of no time are skipped", {{0, 0}, {330, 11}, {500, -4}, {0, 0}, {660, 9}, {0, 0}}, 44100, 333},
      {"one buffer holds it all", {{440, 2}, {880, 2}}, 48000, 4096},
      {"odd times at an odd rate", {{1000, 1}, {1001, 1}, {0, 1}, {999, 37}}, 22050, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int16_t> rendered = RenderTones(c.spans, c.rate);
    TunePlayback tune;
    StartTune(tune, c.spans);
    EXPECT_FALSE(tune.finished);
    std::vector<int16_t> played;
    std::vector<int16_t> buffer(static_cast<size_t>(c.buffer));
    while (played.size() < rendered.size() + 2 * buffer.size()) {
      EXPECT_EQ(tune.finished, played.size() >= rendered.size()) << played.size();
      FillTuneSamples(tune, buffer.data(), c.buffer, c.rate);
      played.insert(played.end(), buffer.begin(), buffer.end());
    }
    EXPECT_TRUE(tune.finished);
    ASSERT_GE(played.size(), rendered.size());
    EXPECT_EQ(std::vector<int16_t>(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(rendered.size())),
              rendered);
    for (size_t i = rendered.size(); i < played.size(); ++i) ASSERT_EQ(played[i], 0) << i;
  }
}

TEST(TunePlaybackTest, ATuneWithoutTimeIsOverAtOnce) {
  for (const std::vector<ToneSpan>& spans : {std::vector<ToneSpan>{}, std::vector<ToneSpan>{{440, 0}, {0, -3}}}) {
    TunePlayback tune;
    StartTune(tune, spans);
    int16_t samples[64];
    FillTuneSamples(tune, samples, 64, 48000);
    EXPECT_TRUE(tune.finished);
    for (int16_t v : samples) EXPECT_EQ(v, 0);
    EXPECT_EQ(TuneMillis(spans), 0);
  }
  EXPECT_EQ(TuneMillis({{440, 30}, {0, 7}, {880, -2}, {1, 13}}), 50);
}

}  // namespace
