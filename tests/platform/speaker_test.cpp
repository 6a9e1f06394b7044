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

// The device opens on the first tone; without one the speaker is silent
// and nothing fails.
TEST(SpeakerTest, TheDeviceOpensOnTheFirstToneOrNotAtAll) {
  struct Case {
    const char* driver;
    bool device;
  };
  for (Case c : {Case{"no-such-driver", false}, Case{"dummy", true}}) {
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    SpeakerTone(0);
    EXPECT_FALSE(SpeakerHasDevice()) << c.driver;  // switching off opens nothing
    SpeakerTone(440);
    SpeakerTone(880);
    EXPECT_EQ(SpeakerHasDevice(), c.device) << c.driver;
    SpeakerTone(0);
    SpeakerClose();
    EXPECT_FALSE(SpeakerHasDevice());
  }
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
