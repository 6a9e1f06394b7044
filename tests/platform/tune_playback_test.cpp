#include "platform/tune_playback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/tone_render.h"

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

// A long tune is written a piece at a time; the pieces make the samples
// RenderTones makes, and a tune cut at a time keeps what comes before it.
TEST(ToneRenderTest, PiecesAndCutsKeepTheSamples) {
  const std::vector<ToneSpan> spans = {{440, 700}, {0, 5}, {880, 900}, {0, 0}, {262, 333}};
  std::vector<int16_t> pieces;
  size_t calls = 0;
  ASSERT_TRUE(RenderTonesInPieces(spans, 48000, [&](const int16_t* p, size_t n) {
    pieces.insert(pieces.end(), p, p + n);
    ++calls;
    return true;
  }));
  EXPECT_GT(calls, spans.size());  // a span of 900 ms takes more than one piece
  EXPECT_EQ(pieces, RenderTones(spans, 48000));
  EXPECT_EQ(pieces.size(), TonesSampleCount(spans, 48000));
  EXPECT_FALSE(RenderTonesInPieces(spans, 48000, [](const int16_t*, size_t) { return false; }));

  struct Case {
    int64_t maxMs;
    std::vector<ToneSpan> kept;
  };
  const Case cases[] = {
      {10000, {{440, 700}, {0, 5}, {880, 900}, {262, 333}}},
      {1000, {{440, 700}, {0, 5}, {880, 295}}},
      {705, {{440, 700}, {0, 5}}},
      {0, {}},
  };
  for (const Case& c : cases) {
    const std::vector<ToneSpan> kept = TonesUpTo(spans, c.maxMs);
    EXPECT_EQ(kept, c.kept) << c.maxMs;
    EXPECT_EQ(TonesMillis(kept), std::min<int64_t>(c.maxMs, TonesMillis(spans))) << c.maxMs;
  }
  const std::vector<int16_t> cut = RenderTones(TonesUpTo(spans, 1000), 48000);
  EXPECT_EQ(cut, std::vector<int16_t>(pieces.begin(), pieces.begin() + 48000));
}

}  // namespace
