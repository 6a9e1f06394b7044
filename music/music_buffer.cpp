/*
 * Keeps the editor's one tune in a global buffer. ParseMusic adds each sequence's text and marks a
 * tune present. WriteMusic writes each back after ESC[ and closes it with kMusicEnd.
 */
#include "music/music_buffer.h"

#include "formats/buffered_file.h"

MusicBuffer gMusic;

void ResetMusic() { gMusic = MusicBuffer{}; }

void ClearMusicNotes() {
  gMusic.texts.clear();
  gMusic.textBytes = 0;
  gMusic.MusicPresent = false;
}

void ParseMusic(std::string_view text) {
  size_t room = MusicBuffer::kMaxTextBytes - gMusic.textBytes;
  // Once kMaxTextBytes are held, later sequences are dropped whole, and the one that crosses the
  // limit is cut to fit.
  if (room == 0) return;
  if (text.size() > room) text = text.substr(0, room);
  gMusic.texts.emplace_back(text);
  gMusic.textBytes += text.size();
  gMusic.MusicPresent = true;
}

void WriteMusic() {
  for (const std::string& text : gMusic.texts) {
    WriteText("\x1b[");
    WriteText(text);
    WriteByte(kMusicEnd);
  }
}
