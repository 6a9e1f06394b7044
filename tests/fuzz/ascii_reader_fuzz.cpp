// Arbitrary bytes as a text file, read into pages of every size with the
// settings the reader depends on chosen by the first bytes: nothing may be
// stored outside the page (the page buffer has exactly its size, so the
// address sanitizer sees any stray write), the recorded write order stays
// within its 8000 positions on the top 48 lines, and the learned values stay
// in range. The same bytes go through format detection.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "animation/write_order.h"
#include "core/common/editor_state.h"
#include "core/page_store.h"
#include "formats/ascii_reader.h"
#include "formats/buffered_file.h"
#include "formats/format_detection.h"
#include "platform/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static bool started = false;
  if (!started) {
    SetBackend(nullptr);
    ResetMachine();
    started = true;
  }
  gEditor = EditorState{};
  gEditor.TABSIZE = 1 + data[1] % 79;
  gEditor.Process12 = (data[2] & 1) != 0;
  gEditor.BlankBack = gEditor.DefaultBack = (data[2] >> 1) & 7;
  gPages = PageStore{};
  InitPages();
  gPages.CurrentFile = FileInfoDefaults();
  const int lines = kMinPageLines + data[0] % (kMaxPageLines - kMinPageLines + 1);
  if (!AllocPage(1, lines, true)) std::abort();
  Page& page = PageRec(1);
  page.Buffer.shrink_to_fit();
  const Cell* before = page.Buffer.data();
  ResetWriteOrder();

  // An exact copy, so that reading past the input is caught too.
  std::vector<uint8_t> input(data + 3, data + size);
  OpenBufferedBytes(input.data(), input.size());
  ReadAsciiStream(BlankAttr());
  if (!gBufferedFile.EndOfInput) std::abort();  // nothing stops the reader early
  CloseBuffered();

  if (page.Buffer.data() != before || page.Buffer.size() != static_cast<size_t>(lines) * 80) std::abort();
  if (gWriteOrder.WriteOrder.size() > 8000) std::abort();
  for (const SequencePos& p : gWriteOrder.WriteOrder)
    if (p.col < 1 || p.col > 80 || p.line < 1 || p.line > 48) std::abort();
  if (gPages.CurrentFile.ClearScreen > 2) std::abort();

  // Plain text exactly when no escape, ^V or ^Y stands in the first 5000 bytes.
  bool special = false;
  for (size_t i = 0; i < size && i < kDetectionWindow; ++i)
    special = special || data[i] == 27 || data[i] == 22 || data[i] == 25;
  if ((DetectFileFormat(data, size) == DetectedFormat::Ascii) == special) std::abort();
  return 0;
}
