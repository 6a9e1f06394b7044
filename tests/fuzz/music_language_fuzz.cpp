// Arbitrary bytes as the text of music sequences: the notes stay within the
// buffer and their ranges, the tempo within its range, and a tune of notes
// that can be written is read back as written.
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/music_buffer.h"
#include "formats/music_language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  MusicBuffer m;
  // Byte 14 closes a sequence, as in a file.
  size_t at = 0;
  while (at <= bytes.size()) {
    size_t end = bytes.find(static_cast<char>(kMusicEnd), at);
    if (end == std::string_view::npos) end = bytes.size();
    ParseMusic(m, bytes.substr(at, end - at));
    at = end + 1;
  }
  if (m.notes.size() > MusicBuffer::kMaxNotes) std::abort();
  if (m.MusicTempo < kMinTempo || m.MusicTempo > kMaxTempo) std::abort();
  if (m.MusicOctave > kMaxOctave) std::abort();
  if (m.MusicDefaultLength < 1 || m.MusicDefaultLength > kMaxLength) std::abort();
  bool writable = true;
  for (const MusicNote& n : m.notes) {
    if (n.length < 1 || n.length > kMaxLength || n.dotted > 1) std::abort();
    const int ms = NoteMillis(n, m.MusicTempo);
    if (ms <= 0 || ms > 8438) std::abort();
    if (NoteSoundMillis(n, m.MusicTempo) > ms) std::abort();
    if (n.pitch > 84) writable = false;
  }
  if (!writable) return 0;

  const std::string written = WriteMusic(m);
  MusicBuffer again;
  for (size_t from = 0; from < written.size();) {
    const size_t end = written.find(static_cast<char>(kMusicEnd), from);
    if (written.compare(from, 2, "\x1b[") != 0 || end == std::string::npos) std::abort();
    ParseMusic(again, std::string_view(written).substr(from + 2, end - from - 2));
    from = end + 6;  // byte 14, ESC[A, CR LF
  }
  if (again.notes != m.notes || again.MusicTempo != m.MusicTempo) std::abort();
  return 0;
}
