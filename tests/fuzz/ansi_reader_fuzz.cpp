// Arbitrary bytes as an ANSI file (see reader_fuzz_support.h), and what only
// this reader learns: the music kept and the blank foreground.
#include "formats/ansi_reader.h"
#include "music/music_buffer.h"
#include "tests/fuzz/reader_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReaderFuzzRun run;
  ResetMusic();
  if (!StartReaderFuzz(data, size, run)) return 0;
  AnsiReadEnd end = ReadAnsiStream(BlankAttr());
  // Only a line past the last the page may reach stops the reader early.
  if (!gBufferedFile.EndOfInput && !gPictureLoad.cut) std::abort();
  CheckReaderFuzz(run);
  if ((gEditor.BlankFore & 0x70) != 0) std::abort();
  if (gMusic.textBytes > MusicBuffer::kMaxTextBytes) std::abort();
  if (end.musicFound != gMusic.MusicPresent) std::abort();
  return 0;
}
