#include "platform/speaker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// A clock that moves only when the speaker sleeps, and the sleeps it was
// asked for.
struct FakeTime {
  int64_t now = 1000;
  std::vector<int64_t> sleeps;
};
FakeTime gTime;

int64_t FakeNow() { return gTime.now; }
void FakeSleep(int64_t ms) {
  gTime.sleeps.push_back(ms);
  gTime.now += ms;
}

int64_t Slept() {
  int64_t total = 0;
  for (int64_t ms : gTime.sleeps) total += ms;
  return total;
}

// The speaker with no sound device and the fake clock.
class SilentSpeakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gTime = FakeTime{};
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SpeakerSetClock({FakeNow, FakeSleep});
  }
  void TearDown() override {
    SpeakerClose();
    SpeakerSetClock({});
    unsetenv("SDL_AUDIODRIVER");
  }
};

const std::vector<ToneSpan> kTune = {{440, 150}, {0, 25}, {880, 75}};  // 250 ms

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

// Without a device a tune still takes its time: the picture shown with it
// keeps its pace.
TEST_F(SilentSpeakerTest, AForegroundTuneTakesItsTimeSilently) {
  EXPECT_FALSE(SpeakerPlay(kTune));
  EXPECT_EQ(gTime.sleeps, (std::vector<int64_t>{150, 25, 75}));
  EXPECT_FALSE(SpeakerBackgroundBusy());
}

TEST_F(SilentSpeakerTest, ABackgroundTuneReturnsAtOnceAndIsWaitedForToItsEnd) {
  EXPECT_FALSE(SpeakerPlayInBackground(kTune));
  EXPECT_TRUE(gTime.sleeps.empty());  // the program goes on at once
  EXPECT_TRUE(SpeakerBackgroundBusy());
  gTime.now += 100;  // the program does something else meanwhile
  EXPECT_TRUE(SpeakerBackgroundBusy());
  SpeakerWaitBackground();
  EXPECT_EQ(Slept(), 150);  // only what is left of the tune's 250 ms
  EXPECT_FALSE(SpeakerBackgroundBusy());
  SpeakerWaitBackground();  // nothing left to wait for
  EXPECT_EQ(Slept(), 150);
}

TEST_F(SilentSpeakerTest, ATuneThatHasHadItsTimeIsNotWaitedFor) {
  SpeakerPlayInBackground(kTune);
  gTime.now += 400;
  EXPECT_FALSE(SpeakerBackgroundBusy());
  SpeakerWaitBackground();
  EXPECT_EQ(Slept(), 0);
}

// Whatever sounds in the foreground ends the background tune; so does a
// new background tune, which then has its own time.
TEST_F(SilentSpeakerTest, TheForegroundAndANewTuneStopTheBackgroundTune) {
  struct Case {
    const char* name;
    void (*interrupt)();
    int64_t waited;  // by SpeakerWaitBackground afterwards
  };
  const Case cases[] = {
      {"a tone", [] { SpeakerTone(440); }, 0},
      {"silence", [] { SpeakerTone(0); }, 0},
      {"stop", [] { SpeakerStopBackground(); }, 0},
      {"close", [] { SpeakerClose(); }, 0},
      {"a new tune", [] { SpeakerPlayInBackground({{660, 40}}); }, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gTime = FakeTime{};
    SpeakerPlayInBackground(kTune);
    gTime.now += 10;
    c.interrupt();
    EXPECT_EQ(SpeakerBackgroundBusy(), c.waited > 0);
    SpeakerWaitBackground();
    EXPECT_EQ(Slept(), c.waited);
  }

  // A foreground tune plays in full after it.
  gTime = FakeTime{};
  SpeakerPlayInBackground(kTune);
  SpeakerPlay({{523, 30}});
  EXPECT_FALSE(SpeakerBackgroundBusy());
  EXPECT_EQ(Slept(), 30);
}

// With a device (SDL's dummy driver) the tune goes to its audio thread; the
// wait closes the device afterwards.
TEST_F(SilentSpeakerTest, WithADeviceTheBackgroundTuneIsHandedToIt) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_TRUE(SpeakerPlayInBackground(kTune));
  EXPECT_TRUE(SpeakerHasDevice());
  EXPECT_TRUE(SpeakerBackgroundBusy());
  SpeakerWaitBackground();
  EXPECT_GE(Slept(), 250);
  EXPECT_FALSE(SpeakerBackgroundBusy());
  EXPECT_FALSE(SpeakerHasDevice());
}

}  // namespace
