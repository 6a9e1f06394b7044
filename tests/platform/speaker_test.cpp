#include "platform/speaker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Counts the sign changes in a run of samples: two per period.
int Edges(const std::vector<int16_t>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += (s[i] > 0) != (s[i - 1] > 0);
  return n;
}

TEST(SpeakerTest, TheSquareWaveHasTheFrequencyAskedFor) {
  struct Case {
    int hz;
    int edgesPerSecond;  // 0: silence
  };
  const Case cases[] = {{440, 880}, {1000, 2000}, {37, 74}, {0, 0}, {-5, 0}, {30000, 0}};
  for (const Case& c : cases) {
    std::vector<int16_t> samples(48000);
    double phase = 0;
    // In two pieces, as the sound card asks for it: the phase carries over.
    FillSquareWave(samples.data(), 20000, c.hz, 48000, &phase);
    FillSquareWave(samples.data() + 20000, 28000, c.hz, 48000, &phase);
    EXPECT_NEAR(Edges(samples), c.edgesPerSecond, 2) << c.hz;
    if (c.edgesPerSecond == 0) {
      for (int16_t v : samples) ASSERT_EQ(v, 0) << c.hz;
    }
  }
}

// Without a sound device the speaker is silent and nothing fails.
TEST(SpeakerTest, WithoutADeviceTonesAreSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SpeakerTone(440);
  EXPECT_FALSE(SpeakerHasDevice());
  SpeakerTone(0);
  SpeakerClose();
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
