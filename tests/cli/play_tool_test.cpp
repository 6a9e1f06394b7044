// txq --play: the ANSI music of a picture, written as a WAV file and
// measured here by its own reading of the samples, note by note.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/page_store.h"
#include "cli/command_line_tools.h"
#include "platform/speaker.h"
#include "tests/formats/ansi_test_support.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/tool_test.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class PlayToolTest : public ToolTest {};

uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
  return v;
}

// The samples of a 16-bit mono PCM WAV file.
std::vector<int16_t> WavSamples(const std::string& b, int* rate) {
  std::vector<int16_t> s;
  if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0) return s;
  EXPECT_EQ(Le(b, 20, 2), 1u);   // PCM
  EXPECT_EQ(Le(b, 22, 2), 1u);   // mono
  EXPECT_EQ(Le(b, 34, 2), 16u);  // 16 bits
  *rate = static_cast<int>(Le(b, 24, 4));
  EXPECT_EQ(b.compare(36, 4, "data"), 0);
  const uint32_t bytes = Le(b, 40, 4);
  EXPECT_EQ(bytes + 44, b.size());
  for (size_t at = 44; at + 1 < b.size(); at += 2) s.push_back(static_cast<int16_t>(Le(b, at, 2)));
  return s;
}

struct Measured {
  double hz;  // 0: silence
  double ms;
};

// Splits the samples into notes by the runs of one sign between zero
// crossings: a square wave's half periods are all the same length (give or
// take a sample), so a run that differs more starts another note, as does a
// run of silence. A note's frequency comes from its inner runs, where no
// note boundary cuts a half period short.
std::vector<Measured> MeasureNotes(const std::vector<int16_t>& s, int rate) {
  struct Run {
    int sign;
    int length;
  };
  std::vector<Run> runs;
  for (int16_t v : s) {
    const int sign = (v > 0) - (v < 0);
    if (!runs.empty() && runs.back().sign == sign) {
      ++runs.back().length;
    } else {
      runs.push_back({sign, 1});
    }
  }
  std::vector<std::vector<Run>> groups;
  for (const Run& r : runs) {
    const bool joins = !groups.empty() && r.sign != 0 && groups.back().back().sign != 0 &&
                       std::abs(groups.back().back().length - r.length) <= 1;
    if (joins) {
      groups.back().push_back(r);
    } else {
      groups.push_back({r});
    }
  }
  // A run cut short where one note meets the next makes a group of its own:
  // it belongs to the note after it.
  std::vector<std::vector<Run>> notes;
  std::vector<Run> carried;
  for (std::vector<Run>& g : groups) {
    if (g[0].sign != 0 && g.size() < 3) {
      carried.insert(carried.end(), g.begin(), g.end());
      continue;
    }
    g.insert(g.begin(), carried.begin(), carried.end());
    carried.clear();
    notes.push_back(g);
  }
  // Cut short at the very end, it is the last note's.
  if (!carried.empty() && notes.empty()) notes.push_back({});
  if (!carried.empty()) notes.back().insert(notes.back().end(), carried.begin(), carried.end());

  std::vector<Measured> out;
  for (const std::vector<Run>& g : notes) {
    int total = 0;
    for (const Run& r : g) total += r.length;
    double hz = 0;
    if (g.back().sign != 0 && g.size() > 4) {
      int inner = 0;
      for (size_t i = 2; i + 1 < g.size(); ++i) inner += g[i].length;
      hz = (g.size() - 3) / 2.0 * rate / inner;
    }
    out.push_back({hz, total * 1000.0 / rate});
  }
  return out;
}

TEST_F(PlayToolTest, TheWavFileHoldsEachNoteAtItsFrequencyForItsTime) {
  // Frequencies from the speaker's table (156 Hz for D# of octave 1 to
  // 3952 Hz for B of octave 5); times 180000 / (length x tempo) ms, half as
  // much again when dotted.
  WriteTestFile(Path("tune.ans"),
                "Hello\r\n\x1b[MF T150 L8 O2 CDE P16 O4 F#16 O2 G4. O1 D# O5 B32 O3 C1\x0e"
                "\r\nthere\r\n");
  struct Expected {
    double hz, ms;
  };
  const Expected expected[] = {
      {262, 150}, {294, 150}, {330, 150}, {0, 75}, {1480, 75}, {392, 450}, {156, 150}, {3952, 37.5}, {524, 1200},
  };
  ASSERT_EQ(Run({"--play", Path("tune.ans"), "--wav", Path("tune.wav")}), kToolOk) << out_.err;
  int rate = 0;
  const std::vector<int16_t> samples = WavSamples(ReadTestFile(Path("tune.wav")), &rate);
  ASSERT_GT(rate, 8000);
  const std::vector<Measured> notes = MeasureNotes(samples, rate);
  ASSERT_EQ(notes.size(), std::size(expected));
  for (size_t i = 0; i < notes.size(); ++i) {
    SCOPED_TRACE(i);
    if (expected[i].hz == 0) {
      EXPECT_EQ(notes[i].hz, 0);
    } else {
      EXPECT_NEAR(notes[i].hz, expected[i].hz, expected[i].hz / 100);
    }
    EXPECT_NEAR(notes[i].ms, expected[i].ms, 5);
  }

  // To standard output as well.
  ASSERT_EQ(Run({"--play", Path("tune.ans"), "--wav", "-"}), kToolOk) << out_.err;
  EXPECT_EQ(out_.out, ReadTestFile(Path("tune.wav")));
}

TEST_F(PlayToolTest, APictureWithoutMusicOrAWrongLineIsSaidSo) {
  WriteTestFile(Path("plain.ans"), "no tune here\r\n");
  EXPECT_EQ(Run({"--play", Path("plain.ans"), "--wav", Path("x.wav")}), kToolFileError);
  EXPECT_THAT(out_.err, HasSubstr("holds no ANSI music"));
  EXPECT_FALSE(std::filesystem::exists(Path("x.wav")));
  EXPECT_EQ(Run({"--cat", Path("plain.ans"), "--wav", Path("x.wav")}), kToolUsageError);
  EXPECT_THAT(out_.err, HasSubstr("--wav goes with --play"));
  EXPECT_EQ(Run({"--play", Path("plain.ans"), "--wav"}), kToolUsageError);
  EXPECT_THAT(out_.err, HasSubstr("--wav needs a file name"));
  EXPECT_EQ(Run({"--play", Path("plain.ans"), "--ice"}), kToolUsageError);
  EXPECT_TRUE(WantsCommandLineTool({"--play", "x.ans"}));
}

// The speaker's time, moved only by its sleeps, so that a test sees when
// each piece of the picture was written against the tune.
int64_t gNowMs = 0;
int64_t PlayToolNow() { return gNowMs; }
void PlayToolSleep(int64_t ms) { gNowMs += ms; }

class PlayOnTerminalTest : public PlayToolTest {
 protected:
  void SetUp() override {
    PlayToolTest::SetUp();
    gNowMs = 0;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SpeakerSetClock({PlayToolNow, PlayToolSleep});
  }
  void TearDown() override {
    SpeakerSetClock({});
    unsetenv("SDL_AUDIODRIVER");
    PlayToolTest::TearDown();
  }
  struct Written {
    int64_t atMs;
    std::string text;
  };
  // Runs --play on file with standard output a terminal.
  std::vector<Written> PlayOnTerminal(const std::string& file) {
    std::vector<Written> written;
    out_ = {};
    out_.terminal = [&](const std::string& text) { written.push_back({gNowMs, text}); };
    EXPECT_EQ(RunCommandLineTool({"--play", Path(file)}, &out_), kToolOk) << out_.err;
    out_.terminal = nullptr;  // it writes into this call's list
    return written;
  }
};

// MF holds the rest of the picture until the tune has played; MB writes it
// at once and the program ends when the tune does. T120 L4: 375 ms a note.
TEST_F(PlayOnTerminalTest, ThePictureIsShownWithItsTuneAtTheMarker) {
  struct Case {
    const char* mode;
    int64_t restAtMs;
  };
  for (const Case& c : {Case{"MF", 750}, Case{"MB", 0}}) {
    SCOPED_TRACE(c.mode);
    WriteTestFile(Path("tune.ans"), std::string("Hello\r\n\x1b[") + c.mode + " T120 L4 C D\x0e\r\nthere\r\n");
    const std::vector<Written> written = PlayOnTerminal("tune.ans");
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].atMs, 0);
    EXPECT_THAT(written[0].text, HasSubstr("Hello"));
    EXPECT_THAT(written[0].text, HasSubstr("MUSIC"));
    EXPECT_THAT(written[0].text, Not(HasSubstr("there")));
    EXPECT_EQ(written[1].atMs, c.restAtMs);
    EXPECT_THAT(written[1].text, HasSubstr("there"));
    EXPECT_EQ(gNowMs, 750);  // the tune's end, either way
    EXPECT_EQ(out_.out, "");
    EXPECT_THAT(out_.err, HasSubstr("no sound device"));

    // All of it, as --cat writes it.
    ToolOutput cat;
    ASSERT_EQ(RunCommandLineTool({"--cat", Path("tune.ans")}, &cat), kToolOk);
    EXPECT_EQ(written[0].text + written[1].text, cat.out);
    gNowMs = 0;
  }
}

TEST_F(PlayOnTerminalTest, NotOnATerminalOnlyTheTunePlays) {
  WriteTestFile(Path("tune.ans"), "Hello\r\n\x1b[MB T120 L4 C D\x0e\r\nthere\r\n");
  ASSERT_EQ(Run({"--play", Path("tune.ans")}), kToolOk);
  EXPECT_EQ(out_.out, "");
  EXPECT_EQ(gNowMs, 750);
}

}  // namespace
