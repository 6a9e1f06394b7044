// Arbitrary bytes as a text file (see reader_fuzz_support.h). The same bytes
// go through format detection, which looks at the picture only.
#include "formats/ascii_reader.h"
#include "formats/buffered_file.h"
#include "formats/format_detection.h"
#include "tests/fuzz/reader_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReaderFuzzRun run;
  if (!StartReaderFuzz(data, size, run)) return 0;
  ReadAscii(run.in, run.target, run.options);
  if (!run.in.EndOfInput) std::abort();  // nothing stops the reader early
  CheckReaderFuzz(run);

  // An escape, ^V or ^Y in the first 5000 bytes of the picture never leaves
  // it plain text. (Plain-looking bytes may still be another format: a
  // header, @X codes or UTF-8 text.)
  const size_t end = run.scan.pictureEnd;
  bool special = false;
  for (size_t i = 0; i < end && i < kDetectionWindow; ++i)
    special = special || run.file[i] == 27 || run.file[i] == 22 || run.file[i] == 25;
  // Through the buffered file, as the editor's detection reads.
  OpenBufferedBytes(run.file.data(), run.file.size());
  const bool plain = DetectSourceFormat(gBufferedFile) == DetectedFormat::Ascii;
  CloseBuffered();
  if (plain && special) std::abort();
  return 0;
}
