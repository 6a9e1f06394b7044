#include "formats/music_language.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "formats/music_buffer.h"

namespace {

// What a listener hears of a note: its frequency (0 silent) and its time.
struct Heard {
  int hz;
  int ms;
  bool operator==(const Heard&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Heard& h) { return os << h.hz << "Hz/" << h.ms << "ms"; }

std::vector<Heard> Hear(const MusicBuffer& m) {
  std::vector<Heard> out;
  for (const MusicNote& n : m.notes) out.push_back({NoteFrequency(n.pitch), NoteMillis(n, m.MusicTempo)});
  return out;
}

MusicBuffer ReadTune(std::string_view text) {
  MusicBuffer m;
  ParseMusic(m, text);
  return m;
}

// Reads what WriteMusic wrote: each ESC[ ... byte 14 in turn, checking the
// ESC[A CR LF behind each.
MusicBuffer ReadWritten(const std::string& bytes) {
  MusicBuffer m;
  size_t at = 0;
  while (at < bytes.size()) {
    EXPECT_EQ(bytes.compare(at, 2, "\x1b["), 0) << bytes;
    const size_t end = bytes.find(static_cast<char>(kMusicEnd), at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "no closing byte 14 in " << bytes;
      break;
    }
    ParseMusic(m, std::string_view(bytes).substr(at + 2, end - at - 2));
    EXPECT_EQ(bytes.compare(end + 1, 5, "\x1b[A\r\n"), 0) << bytes;
    at = end + 6;
  }
  return m;
}

// Tunes as bulletin-board pictures write them, and what they sound like
// (frequency from the speaker table, time = 180000 / (length x tempo), half
// as much again when dotted, in whole milliseconds).
TEST(MusicLanguage, TunesAsBoardsWriteThemSoundAndSurviveBeingWrittenAgain) {
  struct Case {
    const char* text;
    std::vector<Heard> heard;
  };
  const Case cases[] = {
      {"MF T150 L8 O2 CDE", {{262, 150}, {294, 150}, {330, 150}}},
      {"MFT120O3L4EDCDEEE2DDD2EGG2",
       {{660, 375}, {588, 375}, {524, 375}, {588, 375}, {660, 375}, {660, 375}, {660, 750}, {588, 375}, {588, 375},
        {588, 750}, {660, 375}, {784, 375}, {784, 750}}},
      {"MFT200L8O3GGG4E-2P8FFF4D2",
       {{784, 113}, {784, 113}, {784, 225}, {624, 450}, {0, 113}, {700, 113}, {700, 113}, {700, 225}, {588, 450}}},
      // Octave shifts, dots, sharps written both ways, background and staccato.
      {"MB MS T120 O4 L16 C. D > E < C#8. D+", {{1048, 141}, {1176, 94}, {2640, 94}, {1112, 281}, {1248, 94}}},
      // Numbered notes (N0 a pause), a third-based length, a pause with its length.
      {"MF T90 L4 O2 N34 N0 N46. C3 P2", {{440, 500}, {0, 500}, {880, 750}, {262, 750}, {0, 1000}}},
      // Lower case, as some boards send it.
      {"mf t120 o3 l8 c d e f g a b", {{524, 188}, {588, 188}, {660, 188}, {700, 188}, {784, 188}, {880, 188}, {988, 188}}},
      // A flattened C is the B below; a sharpened B the C above.
      {"MFT120O3L4C-B+", {{494, 375}, {1048, 375}}},
      // Normal and legato styles; a dot after a pause is not part of it.
      {"MN T120 O3 L4 C ML D P8. E", {{524, 375}, {588, 375}, {0, 188}, {660, 375}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MusicBuffer read = ReadTune(c.text);
    EXPECT_EQ(Hear(read), c.heard);
    MusicBuffer again = ReadWritten(WriteMusic(read));
    EXPECT_EQ(again.notes, read.notes);
    EXPECT_EQ(again.MusicTempo, read.MusicTempo);
    EXPECT_EQ(Hear(again), c.heard);
  }
}

TEST(MusicLanguage, KeepsTheStateTheTextSets) {
  MusicBuffer m = ReadTune("MF T150 L8 O2 CDE");
  EXPECT_EQ(m.MusicTempo, 150);
  EXPECT_EQ(m.MusicDefaultLength, 8);
  EXPECT_EQ(m.MusicOctave, 2);
  ASSERT_EQ(m.notes.size(), 3u);
  EXPECT_EQ(m.notes[0].pitch, 25);
  EXPECT_EQ(m.notes[1].pitch, 27);
  EXPECT_EQ(m.notes[2].pitch, 29);
  EXPECT_EQ(m.notes[2].length, 8);
  // Dotted by a dot or by a third-based length alike.
  MusicBuffer d = ReadTune("MF O3 C4. C3");
  ASSERT_EQ(d.notes.size(), 2u);
  EXPECT_EQ(d.notes[0], d.notes[1]);
  EXPECT_EQ(d.notes[0].length, 4);
  EXPECT_EQ(d.notes[0].dotted, 1);
  // The modes.
  MusicBuffer b = ReadTune("MB MS C");
  EXPECT_TRUE(b.background);
  EXPECT_EQ(b.notes[0].style, NoteStyle::Staccato);
  // A second sequence goes on with the state of the first.
  ParseMusic(m, "MF F");
  ASSERT_EQ(m.notes.size(), 4u);
  EXPECT_EQ(m.notes[3], (MusicNote{30, 8, 0, NoteStyle::Full}));
}

TEST(MusicLanguage, AbsurdNumbersAreKeptInRange) {
  struct Case {
    const char* text;
    int tempo;
    std::vector<MusicNote> notes;
  };
  const Case cases[] = {
      {"MF T0 L8 C", 120, {{37, 8, 0}}},        // a tempo of 0 is ignored
      {"MF T L8 C", 120, {{37, 8, 0}}},         // as is a T without digits
      {"MF T65535999 C", 255, {{37, 2, 0}}},    // too fast: the fastest
      {"MF T10 C", 32, {{37, 2, 0}}},           // too slow: the slowest
      {"MF L0 C", 120, {{37, 2, 0}}},           // the default length stays
      {"MF C0 P0 N37 0", 120, {{37, 2, 0}, {0, 2, 0}, {37, 2, 0}}},  // 0 is the default length
      {"MF C255 P999", 120, {{37, 64, 0}, {0, 64, 0}}},              // beyond 64: 64
      {"MF O99 C", 120, {{73, 2, 0}}},                               // octave digit 9: 6, the other 9 skipped
      {"MF Ox C", 120, {{37, 2, 0}}},                                // not a digit: the octave stays
      {"MF O0 C- <<< C >>>>>>>>> C", 120, {{0, 2, 0}, {1, 2, 0}, {73, 2, 0}}},
      {"MF N85 N N84", 120, {{84, 2, 0}}},
      {"MF O", 120, {}},
      {"M", 120, {}},
      {"", 120, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MusicBuffer m = ReadTune(c.text);
    EXPECT_EQ(m.MusicTempo, c.tempo);
    EXPECT_EQ(m.notes, c.notes);
    for (const MusicNote& n : m.notes) {
      EXPECT_GT(NoteMillis(n, m.MusicTempo), 0);
      EXPECT_LE(NoteMillis(n, m.MusicTempo), 8438);  // a dotted whole note at the slowest tempo
    }
  }
  // Silent where the speaker table has no frequency.
  EXPECT_EQ(NoteFrequency(73), 0);
  EXPECT_EQ(NoteFrequency(15), 0);
  EXPECT_EQ(NoteFrequency(16), 156);
  EXPECT_EQ(NoteFrequency(34), 440);
  EXPECT_EQ(NoteFrequency(72), 3952);
}

TEST(MusicLanguage, ThousandsOfNotesStopAtTheBuffersEnd) {
  MusicBuffer m;
  ParseMusic(m, "MF " + std::string(2500, 'C'));
  ParseMusic(m, "MF " + std::string(2500, 'D'));
  ASSERT_EQ(m.notes.size(), MusicBuffer::kMaxNotes);
  EXPECT_EQ(m.notes.front().pitch, 37);
  EXPECT_EQ(m.notes.back().pitch, 39);
  EXPECT_EQ(m.notes[2499].pitch, 37);
  EXPECT_EQ(m.notes[2500].pitch, 39);
}

TEST(MusicLanguage, WritesTheTuneInTheNoteLanguage) {
  MusicBuffer m;
  m.notes = {{37, 4, 0}, {39, 8, 0}, {39, 8, 0}};
  EXPECT_EQ(WriteMusic(m), "\x1b[MF T120 L4O3CL8DD\x0e\x1b[A\r\n");
  // A dotted eighth C after L4: the name, the length and the dot.
  m.notes = {{37, 4, 0}, {37, 8, 1}, {0, 2, 0}, {50, 4, 0}};
  EXPECT_EQ(WriteMusic(m), "\x1b[MF T120 L4O3CC8.P2O4C+\x0e\x1b[A\r\n");
  // An empty tune is one sequence without notes.
  m.notes.clear();
  EXPECT_EQ(WriteMusic(m), "\x1b[MF T120 L2\x0e\x1b[A\r\n");
}

TEST(MusicLanguage, ALongTuneIsSplitIntoSequences) {
  MusicBuffer m;
  m.MusicTempo = 180;
  for (int i = 0; i < 200; ++i) m.notes.push_back({static_cast<uint8_t>(16 + (i * 7) % 57), static_cast<uint8_t>(1 << (i % 7)), static_cast<uint8_t>(i % 3 == 0)});
  const std::string bytes = WriteMusic(m);
  size_t sequences = 0;
  for (size_t at = 0; (at = bytes.find("\x1b[M", at)) != std::string::npos; ++at) {
    ++sequences;
    const size_t end = bytes.find('\x0e', at);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - at, 80u) << "a sequence stays short";
    EXPECT_EQ(bytes.compare(at, 4, "\x1b[MF"), 0);
  }
  EXPECT_GT(sequences, 2u);
  MusicBuffer again = ReadWritten(bytes);
  EXPECT_EQ(again.notes, m.notes);
  EXPECT_EQ(again.MusicTempo, 180);
}

TEST(MusicLanguage, AnyTuneOfValidNotesIsReadBackAsWritten) {
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    MusicBuffer m;
    m.MusicTempo = static_cast<uint16_t>(32 + rng() % 224);
    const int count = static_cast<int>(rng() % 60);
    for (int i = 0; i < count; ++i) {
      MusicNote n;
      const bool pause = rng() % 5 == 0;
      n.pitch = pause ? 0 : static_cast<uint8_t>(kLowestPitch + rng() % (kHighestPitch - kLowestPitch + 1));
      n.length = static_cast<uint8_t>(1 << (rng() % 7));
      n.dotted = pause ? 0 : static_cast<uint8_t>(rng() % 2);
      n.style = pause ? NoteStyle::Full : static_cast<NoteStyle>(rng() % 3);
      m.notes.push_back(n);
    }
    MusicBuffer again = ReadWritten(WriteMusic(m));
    ASSERT_EQ(again.notes, m.notes) << WriteMusic(m);
  }
}

TEST(MusicBytes, KeepsTheFilesTextUntilTheNotesAreEdited) {
  MusicBuffer m;
  ParseMusic(m, "MF T120 l8 cde");
  ParseMusic(m, "MF L4 G");
  EXPECT_EQ(MusicBytes(m), "\x1b[MF T120 l8 cde\x0e\x1b[MF L4 G\x0e");
  m.edited = true;
  EXPECT_EQ(MusicBytes(m), "\x1b[MF T120 L8O3CDEG4\x0e\x1b[A\r\n");
}

TEST(MusicTiming, FollowsTempoLengthAndDot) {
  struct Case {
    MusicNote note;
    int tempo;
    int ms, soundMs;
  };
  const Case cases[] = {
      {{37, 4, 0}, 120, 375, 375},
      {{37, 4, 1}, 120, 563, 563},  // 562.5 rounded
      {{37, 8, 0, NoteStyle::Normal}, 120, 188, 164},
      {{37, 2, 0, NoteStyle::Staccato}, 120, 750, 562},
      {{0, 1, 0}, 32, 5625, 0},
      {{37, 64, 0}, 0, 0, 0},
      {{37, 0, 0}, 120, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NoteMillis(c.note, c.tempo), c.ms) << c.tempo << " " << int(c.note.length);
    EXPECT_EQ(NoteSoundMillis(c.note, c.tempo), c.soundMs) << c.tempo << " " << int(c.note.length);
  }
}

}  // namespace
