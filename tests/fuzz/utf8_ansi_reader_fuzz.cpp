// Arbitrary bytes as a UTF-8 ANSI file (see reader_fuzz_support.h), and
// format detection on the same bytes with the file's record: the decoder
// never reads past the bytes, and detection names a format with a reader.
#include "formats/format_detection.h"
#include "formats/utf8_ansi.h"
#include "tests/fuzz/reader_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReaderFuzzRun run;
  if (!StartReaderFuzz(data, size, run)) return 0;
  const PictureFormat detected = DetectPictureFormat(run.file.data(), run.scan.pictureEnd, run.scan.record, "bin");
  if (FormatEntry(detected).read == nullptr) std::abort();
  ReadUtf8Ansi(run.in, run.target, run.options);
  if (!run.in.EndOfInput && !run.target.cut) std::abort();
  CheckReaderFuzz(run);
  if (run.target.unmappedChars < 0) std::abort();
  return 0;
}
