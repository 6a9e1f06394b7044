// Arbitrary bytes as an Avatar file (see reader_fuzz_support.h).
#include "formats/avatar_reader.h"
#include "tests/fuzz/reader_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReaderFuzzRun run;
  if (!StartReaderFuzz(data, size, run)) return 0;
  ReadAvatar(run.in, run.target, run.options);
  if (!run.in.EndOfInput) std::abort();  // nothing stops the reader early
  CheckReaderFuzz(run);
  return 0;
}
