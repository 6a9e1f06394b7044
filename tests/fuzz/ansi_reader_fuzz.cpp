// Arbitrary bytes as an ANSI file (see reader_fuzz_support.h), and what only
// this reader learns: the music kept and the blank foreground.
#include "formats/ansi_reader.h"
#include "formats/music_buffer.h"
#include "tests/fuzz/reader_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReaderFuzzRun run;
  if (!StartReaderFuzz(data, size, run)) return 0;
  ReadAnsi(run.in, run.target, run.options);
  // Only a line past the last the target may reach stops the reader early.
  if (!run.in.EndOfInput && !run.target.cut) std::abort();
  CheckReaderFuzz(run);
  const PictureTarget& t = run.target;
  if ((t.blankFore & 0x70) != 0) std::abort();
  if (t.music.textBytes > MusicBuffer::kMaxTextBytes) std::abort();
  if (t.musicFound != t.music.MusicPresent) std::abort();
  return 0;
}
