// The tune of this run of the editor: the ANSI music met in the last ANSI
// file loaded (or made in the music editor), and the marker that stands for
// it in the page.
//
// The tune is held twice: as notes, which the music editor shows, edits and
// plays, and as the music sequences exactly as the file held them (each from
// its "M" up to the closing byte 14). Until the notes have been edited,
// saving writes those texts back unchanged, so a picture with music keeps its
// music byte for byte; once edited, the notes are written anew.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// »»MUSIC««: the nine characters that stand in the page where the music was.
inline constexpr uint8_t MusicMarker[9] = {0xAF, 0xAF, 'M', 'U', 'S', 'I', 'C', 0xAE, 0xAE};
inline constexpr uint8_t kMusicEnd = 14;  // the byte that closes a music sequence

// How much of its time a tone sounds: all of it (as written, and after ML),
// seven eighths (MN) or three quarters (MS).
enum class NoteStyle : uint8_t { Full, Normal, Staccato };

struct MusicNote {
  uint8_t pitch = 0;   // 0 a pause; else 1 + semitone + 12 x octave (C of octave 0 is 1)
  uint8_t length = 4;  // the note value as a divisor of the whole note (4 a quarter), 1..64
  uint8_t dotted = 0;  // 1: one and a half times as long
  NoteStyle style = NoteStyle::Full;
  bool operator==(const MusicNote&) const = default;
};

struct MusicBuffer {
  static constexpr size_t kMaxNotes = 3000;  // later notes are dropped
  // A tune larger than this is cut: far more than the notes the editor
  // holds, and a bound for files that never close a sequence.
  static constexpr size_t kMaxTextBytes = 256 * 1024;

  std::vector<std::string> texts;  // the music sequences in file order
  size_t textBytes = 0;
  std::vector<MusicNote> notes;
  // The notes were changed in the music editor: saving writes them, not texts.
  bool edited = false;
  // There is a tune to save. A load without music leaves none, so that
  // saving another picture later does not append a stray empty tune.
  bool MusicPresent = false;

  // The running state of the note language, changed by the music read.
  uint16_t MusicTempo = 120;  // quarter notes per minute
  uint16_t MusicOctave = 3;
  uint16_t MusicDefaultLength = 2;
  NoteStyle style = NoteStyle::Full;
  bool background = false;  // the last mode said MB: the tune plays while the picture goes on
};

extern MusicBuffer gMusic;

void ResetMusic();
// Loading a picture: the tune loses its notes.
void ClearMusicNotes();
// Takes one music sequence, from its "M" up to (not including) byte 14:
// keeps the text and appends its notes.
void ParseMusic(std::string_view text);
void ParseMusic(MusicBuffer& music, std::string_view text);
// The tune as a file holds it: the texts as they were read (each after ESC[,
// closed by byte 14), or the notes written anew once they were edited.
std::string MusicBytes(const MusicBuffer& music);
