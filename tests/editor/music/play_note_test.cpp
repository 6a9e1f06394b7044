// PlayNote on the machine's speaker: which tone sounds and for how long, on
// the headless machine's virtual clock.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "formats/music_buffer.h"
#include "editor/music/music_editor.h"
#include "platform/headless_backend.h"
#include "tests/support/machine_fixture.h"

namespace {

// Notes each tone switched on or off with the time it happened.
class TimedBackend : public HeadlessBackend {
 public:
  std::vector<std::pair<int, int64_t>> changes;
  void Tone(int hz) override { changes.push_back({hz, clockMs}); }
};

class PlayNoteTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    SetBackend(&backend);
    ResetMusic();
  }
  void TearDown() override {
    SetBackend(nullptr);
    ResetMusic();
  }
  TimedBackend backend;
};

TEST_F(PlayNoteTest, ATonesFrequencySoundsForItsTimeAndAPauseIsSilent) {
  struct Case {
    MusicNote note;
    int tempo;
    // (hz, at ms) of every switch, the speaker's last word being off.
    std::vector<std::pair<int, int64_t>> changes;
  };
  const Case cases[] = {
      {{34, 4, 0}, 120, {{440, 0}, {0, 375}}},                         // A of octave 2, a quarter
      {{37, 8, 1}, 150, {{524, 0}, {0, 225}}},                         // a dotted eighth C
      {{37, 4, 0, NoteStyle::Staccato}, 120, {{524, 0}, {0, 281}, {0, 375}}},  // sounds 3/4, then silent
      {{37, 2, 0, NoteStyle::Normal}, 120, {{524, 0}, {0, 656}, {0, 750}}},    // sounds 7/8
      {{0, 4, 0}, 120, {{0, 0}, {0, 375}}},                          // a pause
      {{73, 4, 0}, 120, {{0, 0}, {0, 375}}},                         // beyond the speaker's table: silent
  };
  for (const Case& c : cases) {
    backend.changes.clear();
    backend.clockMs = 0;
    gMusic.notes = {c.note};
    gMusic.MusicTempo = static_cast<uint16_t>(c.tempo);
    PlayNote(1, false);
    EXPECT_EQ(backend.changes, c.changes) << int(c.note.pitch) << "/" << int(c.note.length);
  }
  // A note number outside the tune plays nothing.
  backend.changes.clear();
  PlayNote(2, false);
  PlayNote(0, false);
  EXPECT_TRUE(backend.changes.empty());
}

}  // namespace
