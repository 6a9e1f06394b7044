/*
 * Parses the music language into notes, writes notes back as music text, and turns notes into
 * timed tones. ReadMusicNotes steps a Scanner through the text one command letter at a time.
 * Tones, note numbers and pauses become notes appended to the buffer, while L, O, <, >, M and T
 * change the buffer's running state, which later notes read. WriteMusic emits only the octave,
 * style and length changes each note needs and splits long output into several closed sequences.
 * NoteSpans and TuneSpans turn each note into a sounding span and a silent span.
 */
#include "formats/music_language.h"

#include <algorithm>
#include <cctype>

namespace {

// Semitones above C: A is 9, B is 11, C is 0.
constexpr int kSemitoneOfLetter[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
// 1 + 11 + 12 x 6 = 84.
constexpr int kMaxNoteNumber = 84;                            // B of octave 6
constexpr size_t kSequenceBreak = 70;  // a sequence longer than this is closed and a new one begun

struct Scanner {
  std::string_view text;
  size_t at = 0;

  bool AtEnd() const { return at >= text.size(); }
  char Peek() const { return AtEnd() ? '\0' : text[at]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at;
    return true;
  }
  // A run of digits as a number (at most 65535); -1 when there is none.
  int Number() {
    if (!std::isdigit(static_cast<unsigned char>(Peek()))) return -1;
    int value = 0;
    while (std::isdigit(static_cast<unsigned char>(Peek()))) value = std::min(value * 10 + (text[at++] - '0'), 65535);
    return value;
  }
};

// A length as read: none or 0 is the default length, more than 64 is 64.
int ReadLength(int n, const MusicBuffer& music) {
  // Number gives -1 when there are no digits, so both a missing length and 0 fall back to the
  // default.
  if (n <= 0) return music.MusicDefaultLength;
  return std::min(n, kMaxLength);
}

// Pauses are never dotted (a pause that came from a note number or a
// flattened C of octave 0 loses its dot), so every note can be written.
void Append(MusicBuffer& music, MusicNote note) {
  if (note.pitch == 0) note.dotted = 0;
  // Notes past kMaxNotes are dropped while reading goes on, so the running state still follows the
  // whole text.
  if (music.notes.size() < MusicBuffer::kMaxNotes) music.notes.push_back(note);
}

// The length and dot behind a note; a third-based length (3, 6, 12, 24, 48)
// without a dot is the dotted note of the next power of two.
void ReadNoteTail(Scanner& s, MusicBuffer& music, MusicNote& note) {
  int length = ReadLength(s.Number(), music);
  note.dotted = s.Take('.') ? 1 : 0;
  if (!note.dotted && (length == 3 || length == 6 || length == 12 || length == 24 || length == 48)) {
    // For example, 12 without a dot becomes a dotted 16.
    length = length * 4 / 3;
    note.dotted = 1;
  }
  note.length = static_cast<uint8_t>(length);
}

void ReadTone(Scanner& s, MusicBuffer& music, char letter) {
  // The caller has already upper-cased the letter to A..G, so the index is 0 to 6.
  int semitone = kSemitoneOfLetter[letter - 'A'];
  if (s.Take('-')) --semitone;
  // A flat and a sharp on one letter cancel: E-# reads as E.
  if (s.Take('#') || s.Take('+')) ++semitone;
  const int octave = music.MusicOctave;
  MusicNote note;
  // A flattened C is the B of the octave below (a pause below octave 0).
  if (semitone < 0) {
    // In octave 3, C- gives 36, which equals the B of octave 2 (1 + 11 + 24); C itself gives 37.
    note.pitch = static_cast<uint8_t>(octave == 0 ? 0 : 12 * octave);
  } else {
    note.pitch = static_cast<uint8_t>(1 + semitone + 12 * octave);
  }
  note.style = note.pitch == 0 ? NoteStyle::Full : music.style;
  ReadNoteTail(s, music, note);
  Append(music, note);
}

void ReadMode(MusicBuffer& music, char mode) {
  switch (std::toupper(static_cast<unsigned char>(mode))) {
    case 'F': music.background = false; break;
    case 'B': music.background = true; break;
    case 'N': music.style = NoteStyle::Normal; break;
    case 'L': music.style = NoteStyle::Full; break;
    case 'S': music.style = NoteStyle::Staccato; break;
    default: break;
  }
}

const char* const kDisplayNames[12] = {"C ", "C#", "D ", "D#", "E ", "F ", "F#", "G ", "G#", "A ", "A#", "B "};
const char* const kWrittenNames[12] = {"C", "C+", "D", "D+", "E", "F", "F+", "G", "G+", "A", "A+", "B"};
constexpr int kLowOctaveHz[12] = {156, 165, 175, 185, 196, 208, 220, 233, 247, 262, 278, 294};

int Semitone(int pitch) { return (pitch - 1) % 12; }

}  // namespace

void ReadMusicNotes(MusicBuffer& music, std::string_view text) {
  Scanner s{text};
  while (!s.AtEnd()) {
    // Characters that are not commands, spaces included, are skipped.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[s.at++])));
    if (c >= 'A' && c <= 'G') {
      ReadTone(s, music, c);
    } else if (c == 'L') {
      int n = s.Number();
      if (n > 0) music.MusicDefaultLength = static_cast<uint16_t>(std::min(n, kMaxLength));
    } else if (c == 'O') {
      // O takes exactly one character: a non-digit is consumed and ignored, and O9 is clamped to
      // kMaxOctave.
      if (s.AtEnd()) break;
      const char d = text[s.at++];
      if (std::isdigit(static_cast<unsigned char>(d))) music.MusicOctave = static_cast<uint16_t>(std::min(d - '0', kMaxOctave));
    } else if (c == '<') {
      if (music.MusicOctave > 0) --music.MusicOctave;
    } else if (c == '>') {
      if (music.MusicOctave < kMaxOctave) ++music.MusicOctave;
    } else if (c == 'M') {
      if (s.AtEnd()) break;
      ReadMode(music, text[s.at++]);
    } else if (c == 'P') {
      MusicNote pause;
      pause.length = static_cast<uint8_t>(ReadLength(s.Number(), music));
      Append(music, pause);
    } else if (c == 'N') {
      const int n = s.Number();
      // The out-of-range number has already been consumed; the characters after it are read as new
      // commands, not as its tail.
      if (n < 0 || n > kMaxNoteNumber) continue;
      MusicNote note;
      note.pitch = static_cast<uint8_t>(n);
      note.style = n == 0 ? NoteStyle::Full : music.style;
      ReadNoteTail(s, music, note);
      Append(music, note);
    } else if (c == 'T') {
      const int n = s.Number();
      // T with no number or with 0 leaves the tempo unchanged.
      if (n > 0) music.MusicTempo = static_cast<uint16_t>(std::clamp(n, kMinTempo, kMaxTempo));
    }
  }
}

std::string WriteMusic(const MusicBuffer& music) {
  const std::vector<MusicNote>& notes = music.notes;
  const std::string mode = music.background ? "MB" : "MF";
  const std::string close = std::string(1, static_cast<char>(kMusicEnd)) + "\x1b[A\r\n";
  std::string out;
  // The opening L takes the first note's length, so the first note normally needs no length of its
  // own.
  int length = notes.empty() ? music.MusicDefaultLength : notes[0].length;
  std::string s = "\x1b[" + mode + " T" + std::to_string(music.MusicTempo) + " L" + std::to_string(length);
  // -1 matches no octave, so the first tone always writes an O.
  int octave = -1;
  NoteStyle style = NoteStyle::Full;
  for (size_t i = 0; i < notes.size(); ++i) {
    const MusicNote& n = notes[i];
    if (n.pitch == 0) {
      // Appended in two steps: "P" + a temporary string makes GCC 12 warn
      // (a false -Wrestrict) once inlined.
      s += 'P';
      s += std::to_string(n.length);
    } else {
      if (n.style != style) {
        style = n.style;
        s += style == NoteStyle::Normal ? "MN" : style == NoteStyle::Staccato ? "MS" : "ML";
      }
      const int o = (n.pitch - 1) / 12;
      if (o != octave) {
        octave = o;
        s += 'O';
        s += std::to_string(o);
      }
      // L changes only when the next note shares the new length; a lone length is written on the
      // note itself, so lengths 4, 8, 4 give C C8 C under L4.
      if (n.length != length && i + 1 < notes.size() && notes[i + 1].length == n.length) {
        length = n.length;
        s += 'L';
        s += std::to_string(length);
      }
      s += NoteWrittenName(n.pitch);
      if (n.length != length) s += std::to_string(n.length);
      if (n.dotted) s += ".";
    }
    // The next sequence begins with the mode alone; the octave and length tracked here are not
    // repeated in it.
    if (s.size() > kSequenceBreak) {
      out += s + close;
      s = "\x1b[" + mode;
    }
  }
  out += s + close;
  return out;
}

int NoteFrequency(int pitch) {
  if (pitch < kLowestPitch || pitch > kHighestPitch) return 0;
  const int steps = pitch - kLowestPitch;
  // Each octave doubles the frequency: 14 steps above the lowest pitch give 175 << 1 = 350.
  return kLowOctaveHz[steps % 12] << (steps / 12);
}

int NoteMillis(const MusicNote& note, int tempo) {
  // The product is a 16-bit value, as the speaker timing has always taken it.
  const int product = (note.length * tempo) & 0xFFFF;
  // A product of 0, including one wrapped to 0, gives 0 ms rather than dividing by zero.
  if (product == 0) return 0;
  const int whole = note.dotted ? 270000 : 180000;
  return (whole + product / 2) / product;
}

int NoteSoundMillis(const MusicNote& note, int tempo) {
  if (note.pitch == 0) return 0;
  const int ms = NoteMillis(note, tempo);
  switch (note.style) {
    // From 375 ms, Normal sounds for 328 ms and Staccato for 281 ms.
    case NoteStyle::Normal: return ms * 7 / 8;
    case NoteStyle::Staccato: return ms * 3 / 4;
    case NoteStyle::Full: break;
  }
  return ms;
}

// Any pitch of 0 or below is a pause.
const char* NoteDisplayName(int pitch) { return pitch <= 0 ? "  " : kDisplayNames[Semitone(pitch)]; }
const char* NoteWrittenName(int pitch) { return pitch <= 0 ? "P" : kWrittenNames[Semitone(pitch)]; }

std::vector<ToneSpan> NoteSpans(const MusicNote& note, int tempo) {
  std::vector<ToneSpan> spans;
  const int ms = NoteMillis(note, tempo);
  const int sound = NoteSoundMillis(note, tempo);
  const int hz = NoteFrequency(note.pitch);
  if (sound > 0) spans.push_back({hz, sound});
  // The rest of the note's time is a silent span of 0 Hz, so a pause becomes a single silent span.
  if (ms - sound > 0) spans.push_back({0, ms - sound});
  return spans;
}

std::vector<ToneSpan> TuneSpans(const MusicBuffer& music) {
  std::vector<ToneSpan> spans;
  for (const MusicNote& n : music.notes) {
    std::vector<ToneSpan> one = NoteSpans(n, music.MusicTempo);
    spans.insert(spans.end(), one.begin(), one.end());
  }
  return spans;
}
