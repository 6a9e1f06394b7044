// Arbitrary bytes as an XBin file (see reader_fuzz_support.h): nothing
// read past the bytes, nothing stored outside the target, and a palette or
// font kept only whole.
#include "formats/xbin_reader.h"
#include "tests/fuzz/reader_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReaderFuzzRun run;
  if (!StartReaderFuzz(data, size, run)) return 0;
  ReadXBin(run.in, run.target, run.options);
  CheckReaderFuzz(run);
  CheckLookFuzz(run.target);
  return 0;
}
