// The tune of this run of the editor: the ANSI music met in the last ANSI
// file loaded, and the marker that stands for it in the page.
//
// The notes themselves are read and written by the music editor. Until the
// tune has been edited there, it is kept exactly as the file held it (each
// music sequence from its "M" up to the closing byte 14), and saving writes
// those texts back unchanged, so a picture with music keeps its music.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// »»MUSIC««: the nine characters that stand in the page where the music was.
inline constexpr uint8_t MusicMarker[9] = {0xAF, 0xAF, 'M', 'U', 'S', 'I', 'C', 0xAE, 0xAE};
inline constexpr uint8_t kMusicEnd = 14;  // the byte that closes a music sequence

struct MusicBuffer {
  // A tune larger than this is cut: far more than the 3000 notes the
  // editor holds, and a bound for files that never close a sequence.
  static constexpr size_t kMaxTextBytes = 256 * 1024;

  std::vector<std::string> texts;  // the music sequences in file order
  size_t textBytes = 0;
  // There is a tune to save. A load without music leaves none, so that
  // saving another picture later does not append a stray empty tune.
  bool MusicPresent = false;
};

extern MusicBuffer gMusic;

void ResetMusic();
// Loading a picture: the tune loses its notes.
void ClearMusicNotes();
// Takes one music sequence, from its "M" up to (not including) byte 14,
// into the editor's tune or into music.
void ParseMusic(std::string_view text);
void ParseMusic(MusicBuffer& music, std::string_view text);
// The tune as a file holds it: each sequence after ESC[, closed by byte 14.
std::string MusicBytes(const MusicBuffer& music);
