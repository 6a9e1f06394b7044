/*
 * Moves the result of a read between a PictureTarget and the editor's globals. StartPageTarget
 * seeds a target from the current page and CurrentFile before the reader runs. AdoptTarget then
 * copies the cells, blank colours, file options, write order and tune back. AdoptLoadedPicture
 * stores what LoadedMeta derives from the target as the page's PictureMeta.
 */
#include "editor/files/picture_load_state.h"

#include <algorithm>

#include "formats/write_order.h"
#include "common/editor_state.h"
#include "editor/files/file_status.h"
#include "editor/core/page_store.h"
#include "formats/music_buffer.h"
#include "editor/core/process12.h"

// A page grows as far as a read goes.
static_assert(kMaxTallPageLines == kMaxPictureLines);

ReadOptions EditorReadOptions() {
  ReadOptions options;
  options.TABSIZE = gEditor.TABSIZE;
  options.Process12 = gProcess12.Process12;
  return options;
}

void StartPageTarget(PictureTarget& target) {
  const Page& page = Current();
  StartTarget(target, page.Lines, gPageFill.BlankFore, gPageFill.BlankBack);
  // The page's cells are copied in, so any cell the reader does not write keeps the page's
  // content, which BeginPictureLoad has already blanked.
  std::copy(page.Buffer.begin(), page.Buffer.end(), target.cells.begin());
  target.clearScreen = gPages.CurrentFile.ClearScreen;
  target.extraLines = gPages.CurrentFile.ExtraLines;
  // The target may grow only through GrowPage on the current page. The static_assert keeps the two
  // line limits equal, so the page can follow a read as far as it goes.
  target.mayGrow = [](int lines) { return GrowPage(gPages.CurrentPage, lines); };
}

PictureMeta LoadedMeta(const PictureTarget& target, const std::string& path) {
  PictureMeta meta;
  meta.Sauce = target.sauce;
  if (target.iceFromStream) {
    // The mode is kept in the record; a file without one gets a fresh one.
    if (!meta.Sauce.present) meta.Sauce = NewSauceRecord();
    // An iCE switch seen in the stream is stored as the record's flag, creating a record when the
    // file had none.
    meta.Sauce.flags |= kSauceFlagIceColours;
  }
  if (target.cut) meta.CutFrom = path;
  meta.WideColumns = WideColumns(meta.Sauce);
  meta.DeclaredColumns = target.declaredColumns;
  // A declared width above the screen's overrides the SAUCE width; a declared 132 makes
  // WideColumns 132.
  if (target.declaredColumns > kScreenCols) meta.WideColumns = target.declaredColumns;
  meta.Look = target.look;
  // Remembering the path lets a later save over the same file warn that the extra columns would be
  // lost.
  if (meta.WideColumns > 0) meta.WideFrom = path;
  return meta;
}

void AdoptTarget(const PictureTarget& target, bool music) {
  Page& page = PageRec(gPages.CurrentPage);
  // The page grew along with the target; were it ever larger, the lines
  // below stay blank.
  std::copy_n(target.cells.begin(), std::min(target.cells.size(), page.Buffer.size()), page.Buffer.begin());
  gPageFill.BlankFore = target.blankFore;
  gPageFill.BlankBack = target.blankBack;
  gPages.CurrentFile.ClearScreen = target.clearScreen;
  gPages.CurrentFile.ExtraLines = target.extraLines;

  const bool wasAnimated = gWriteOrder.AnimatedFile;
  // Each cursor position the reader wrote is appended to the editor's write order; the outside and
  // overflow counts are added in the same way.
  for (const SequencePos& p : target.order.WriteOrder) RecordWrite(p.col, p.line);
  gWriteOrder.outside += target.order.outside;
  gWriteOrder.overflow += target.order.overflow;
  // Once the file is counted as animated, a later read does not clear that.
  gWriteOrder.AnimatedFile = wasAnimated || target.order.AnimatedFile;
  // [ANIMATED] is drawn only on the first animated read, not again for each one.
  if (target.cursorPlaced && !wasAnimated) PutStatusText(50, "[ANIMATED]", StatusAttr());

  // For formats without music the editor's tune is left as it was.
  if (!music) return;
  gMusic = target.music;
  if (target.musicFound) PutStatusText(70, "[MUSIC]", StatusAttr());
}

void AdoptLoadedPicture(const PictureTarget& target, const std::string& path) {
  gPages.CurrentMeta = LoadedMeta(target, path);
  // Called after the new meta is in place, so the iCE state follows the loaded record.
  SyncIceColours();
}
