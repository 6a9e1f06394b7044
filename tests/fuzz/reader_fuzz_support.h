// What the picture reader fuzz targets share. The first three bytes choose
// the settings the readers depend on and the page: its size, and whether
// memory lets it grow for a taller picture. The rest is the file, read the
// way the editor reads one, so a SAUCE record at its end is found and kept
// apart. The checks after the read hold for every reader: nothing stored
// outside the page (its buffer always has exactly its size, so the address
// sanitizer sees any stray write), no byte of the record read as picture,
// the page grown only as far as allowed, the write order within its 8000
// positions on the top 48 lines, and the learned values in range.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "animation/write_order.h"
#include "core/common/editor_state.h"
#include "core/common/units.h"
#include "core/page_store.h"
#include "core/picture_meta.h"
#include "formats/buffered_file.h"
#include "formats/picture_load_state.h"
#include "formats/sauce_record.h"
#include "platform/machine.h"

struct ReaderFuzzRun {
  std::vector<uint8_t> file;  // an exact copy, so that reading past it is caught too
  int lines = 0;              // the page's lines before the read
  bool mayGrow = true;
};

// Sets up the editor and the page and opens the file; false for inputs too
// short to choose the settings.
inline bool StartReaderFuzz(const uint8_t* data, size_t size, ReaderFuzzRun& run) {
  if (size < 3) return false;
  SetBackend(nullptr);
  ResetUnits();
  gEditor.TABSIZE = 1 + data[1] % 79;
  gEditor.Process12 = (data[2] & 1) != 0;
  gEditor.BlankBack = gEditor.DefaultBack = (data[2] >> 1) & 7;
  gPages.CurrentFile = FileInfoDefaults();
  run.lines = kMinPageLines + data[0] % (kMaxPageLines - kMinPageLines + 1);
  if (!AllocPage(1, run.lines, true)) std::abort();
  PageRec(1).Buffer.shrink_to_fit();
  run.mayGrow = (data[2] & 0x10) == 0;
  gMachine.heapSize = run.mayGrow ? int64_t{64} << 20 : gMachine.heapUsed;
  run.file.assign(data + 3, data + size);
  OpenBufferedBytes(run.file.data(), run.file.size());
  return true;
}

// After the reading loop, with the input still open.
inline void CheckReaderFuzz(const ReaderFuzzRun& run) {
  const SauceScan scan = ScanSauce(run.file.data(), run.file.size());
  if (gBufferedFile.BytesRead > scan.pictureEnd) std::abort();
  if (gBufferedFile.EndOfInput && gBufferedFile.BytesRead != scan.pictureEnd) std::abort();
  AdoptLoadedPicture("");
  CloseBuffered();
  const SauceRecord& kept = gPages.CurrentMeta.Sauce;
  if (scan.record.present && (kept.title != scan.record.title || kept.comments != scan.record.comments)) std::abort();
  if (PageIceColours() != (kept.present && kept.IceColours())) std::abort();

  const Page& page = PageRec(1);
  if (page.Lines < run.lines || page.Lines > kMaxPageLines) std::abort();
  if (!run.mayGrow && page.Lines != run.lines) std::abort();
  const size_t cells = static_cast<size_t>(page.Lines) * 80;
  if (page.Buffer.size() != cells || page.Buffer.capacity() != cells) std::abort();
  if (gWriteOrder.WriteOrder.size() > 8000) std::abort();
  for (const SequencePos& p : gWriteOrder.WriteOrder)
    if (p.col < 1 || p.col > 80 || p.line < 1 || p.line > 48) std::abort();
  if (gPages.CurrentFile.ClearScreen > 2) std::abort();
  if (gEditor.BlankBack > 7) std::abort();
}
