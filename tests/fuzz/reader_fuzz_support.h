// What the picture reader fuzz targets share. The first three bytes choose
// the settings the readers depend on and the target: its size, and whether
// it may grow for a taller picture. The rest is the file, read the way the
// editor reads one, so a SAUCE record at its end is found and kept apart.
// The readers need nothing but their bytes and a target: no editor, page
// or machine is set up. The checks after the read hold for every reader:
// nothing stored outside the target (its cells always have exactly their
// size, so the address sanitizer sees any stray write), no byte of the
// record read as picture, the target grown only as far as allowed, the
// write order within its 8000 positions on the top 48 lines, and the
// learned values in range.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "formats/write_order.h"
#include "common/editor_state.h"
#include "formats/sauce_record.h"
#include "formats/byte_source.h"
#include "editor/files/picture_load_state.h"
#include "formats/picture_target.h"

struct ReaderFuzzRun {
  std::vector<uint8_t> file;  // an exact copy, so that reading past it is caught too
  int lines = 0;              // the target's lines before the read
  bool mayGrow = true;
  SauceScan scan;
  ByteSource in;
  PictureTarget target;
  ReadOptions options;
};

// Chooses the settings and the target and opens the file's picture bytes;
// false for inputs too short to choose the settings.
inline bool StartReaderFuzz(const uint8_t* data, size_t size, ReaderFuzzRun& run) {
  if (size < 3) return false;
  const PageFillState defaults;
  run.options.TABSIZE = 1 + data[1] % 79;
  run.options.Process12 = (data[2] & 1) != 0;
  const uint8_t blankBack = (data[2] >> 1) & 7;
  run.lines = 48 + data[0] % (kMaxPictureLines - 48 + 1);
  StartTarget(run.target, run.lines, defaults.BlankFore, blankBack);
  run.mayGrow = (data[2] & 0x10) == 0;
  if (!run.mayGrow) run.target.mayGrow = [](int) { return false; };
  run.file.assign(data + 3, data + size);
  run.scan = ScanSauce(run.file.data(), run.file.size());
  run.target.sauce = run.scan.record;
  run.in = MemorySource(run.file.data(), run.scan.pictureEnd);
  return true;
}

// After the read.
inline void CheckReaderFuzz(const ReaderFuzzRun& run) {
  const PictureTarget& t = run.target;
  if (run.in.BytesRead > run.scan.pictureEnd) std::abort();
  if (run.in.EndOfInput && run.in.BytesRead != run.scan.pictureEnd) std::abort();
  const PictureMeta meta = LoadedMeta(t, "");
  const SauceRecord& kept = meta.Sauce;
  const SauceRecord& found = run.scan.record;
  if (found.present && (kept.title != found.title || kept.comments != found.comments)) std::abort();
  // The stream's ESC[?33h switches the page's iCE mode on, with a record
  // made for it when the file had none; otherwise the record decides.
  const bool ice = kept.present && kept.IceColours();
  if (t.iceFromStream ? !ice : ice != (found.present && found.IceColours())) std::abort();

  if (t.lines < run.lines || t.lines > kMaxPictureLines) std::abort();
  if (!run.mayGrow && t.lines != run.lines) std::abort();
  const size_t cells = static_cast<size_t>(t.lines) * 80;
  if (t.cells.size() != cells || t.cells.capacity() != cells) std::abort();
  if (t.order.WriteOrder.size() > 8000) std::abort();
  for (const SequencePos& p : t.order.WriteOrder)
    if (p.col < 1 || p.col > 80 || p.line < 1 || p.line > 48) std::abort();
  if (t.clearScreen > 2) std::abort();
  if (t.blankBack > 7) std::abort();
}

// After a read of a format that brings a palette or font: both whole or
// absent, and a stated width within what a file can state (iCE Draw's
// 0..65535 column range is 65,536 wide).
inline void CheckLookFuzz(const PictureTarget& t) {
  if (!t.look.palette.empty() && t.look.palette.size() != kPaletteBytes) std::abort();
  if (t.look.HasFont() && t.look.font.size() != static_cast<size_t>(t.look.fontHeight) * 256 && !t.look.Font512())
    std::abort();
  if (t.declaredColumns < 0 || t.declaredColumns > 0x10000) std::abort();
}
