// The note language of ANSI music: reading a music sequence into notes,
// writing notes back as music sequences, and the sound of each note (its
// frequency and how long it lasts).
//
// The language, as bulletin-board tunes write it (any case):
//   A..G   a note: then "-" (flat), "#" or "+" (sharp), a length, "." (dotted)
//   N n    note number n (0 a pause, 1..84 as the pitch of a note)
//   P n    a pause of length n          L n   the default length
//   O d    the octave (one digit)       < >   one octave down / up
//   T n    the tempo in quarter notes a minute
//   MF MB  play in the foreground / background
//   MN ML MS  tones sound 7/8, all, 3/4 of their time
// Anything else is skipped.
#pragma once
#include <string>
#include <string_view>

#include "formats/music_buffer.h"
#include "platform/tone_render.h"

// The notes that can be played and typed: D# of octave 1 .. B of octave 5.
constexpr int kLowestPitch = 16;
constexpr int kHighestPitch = 72;
constexpr int kMinTempo = 32, kMaxTempo = 255;
constexpr int kMaxOctave = 6;
constexpr int kMaxLength = 64;

// Appends the notes of one music sequence (from its "M" up to, not
// including, byte 14) to music.notes, up to kMaxNotes, and follows its tempo,
// octave, default length and modes. Numbers that make no sense are kept in
// range: a tempo outside 32..255 is brought into it, and a tempo of 0 is
// ignored; a length of 0 is the default length, one above 64 is 64; an
// octave digit above 6 is 6 and a non-digit leaves the octave as it was.
void ReadMusicNotes(MusicBuffer& music, std::string_view text);

// The notes of music as music sequences: ESC[MF, the tempo and first length,
// the notes, byte 14, ESC[A and CR LF; a new sequence whenever one has grown
// beyond 70 characters.
std::string WriteMusic(const MusicBuffer& music);

// The speaker frequency of a pitch (156 Hz at 16 .. 3952 Hz at 72); 0 for a
// pause and for pitches outside 16..72, which are played silent.
int NoteFrequency(int pitch);
// How long a note lasts in milliseconds at tempo: 180000 / (length x tempo),
// half as much again when dotted; 0 when tempo or length is 0.
int NoteMillis(const MusicNote& note, int tempo);
// How long the tone of a note sounds within that time (its style).
int NoteSoundMillis(const MusicNote& note, int tempo);

// "C " .. "B " with "C#" for the sharps, as the editor shows them.
const char* NoteDisplayName(int pitch);
// "C" .. "B" with "C+" for the sharps, as music strings write them.
const char* NoteWrittenName(int pitch);

// What the speaker does for a note at tempo: its tone for the sounding time,
// then silence for the rest (nothing for a time of 0).
std::vector<ToneSpan> NoteSpans(const MusicNote& note, int tempo);
// The whole tune, note after note at its tempo.
std::vector<ToneSpan> TuneSpans(const MusicBuffer& music);
