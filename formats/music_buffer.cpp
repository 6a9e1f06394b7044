/*
 * Holds the editor's global tune and feeds music text into it. Each sequence is kept as text and
 * parsed into notes within a shared byte budget, and MusicBytes writes either the kept texts or
 * freshly written notes.
 */
#include "formats/music_buffer.h"

#include "formats/music_language.h"

MusicBuffer gMusic;

void ResetMusic() { gMusic = MusicBuffer{}; }

void ClearMusicNotes() {
  gMusic.texts.clear();
  gMusic.textBytes = 0;
  gMusic.notes.clear();
  gMusic.edited = false;
  gMusic.MusicPresent = false;
}

void ParseMusic(std::string_view text) { ParseMusic(gMusic, text); }

void ParseMusic(MusicBuffer& music, std::string_view text) {
  // Once the budget is used up, later sequences are dropped; a sequence that overflows it is cut
  // to the room left.
  size_t room = MusicBuffer::kMaxTextBytes - music.textBytes;
  if (room == 0) return;
  if (text.size() > room) text = text.substr(0, room);
  music.texts.emplace_back(text);
  music.textBytes += text.size();
  music.MusicPresent = true;
  ReadMusicNotes(music, text);
}

std::string MusicBytes(const MusicBuffer& music) {
  if (music.edited) return WriteMusic(music);
  std::string out;
  for (const std::string& text : music.texts) {
    out += "\x1b[";
    out += text;
    out += static_cast<char>(kMusicEnd);
  }
  return out;
}
