/*
 * Writes the current page, or a rectangle of it, with the writer from a format table entry. Each
 * save builds the area and write options, begins the target with BeginPictureSave, streams the
 * writer into a buffered sink, and returns what FinishPictureSave reports. The Ansi, Avatar and
 * Ascii entry points only pick their format. The COM save puts the change count back afterwards.
 * The animated save gives the whole page and the animation sequence to the format's animated
 * writer, or falls back to the still save when there is none.
 */
#include "editor/files/picture_saving.h"

#include <string>

#include "editor/animation/anim_sequence.h"
#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "editor/files/file_status.h"
#include "editor/files/picture_file_steps.h"
#include "platform/machine.h"
#include "editor/core/process12.h"

FileResult SavePictureFile(const PictureFormatEntry& format, int x1, int y1, int x2, int y2, const FileInfo& info,
                           const SauceRecord* sauce) {
  // A format with no writer is refused before any save is begun.
  if (format.write == nullptr) return {false, std::string(format.title) + " files cannot be written yet"};
  const PictureArea area = CurrentPageArea(x1, y1, x2, y2);
  PictureSave save;
  const WriteOptions options = EditorWriteOptions(info, sauce);
  // When the target cannot be begun the writer is skipped; FinishPictureSave still runs, and its
  // result is what is returned.
  if (BeginPictureSave(save, info, SaveExtension(info, format), format.saveHow)) {
    ByteSink out = BufferedSink();
    format.write(area, options, out);
  }
  const FileResult result = FinishPictureSave(save);
  // Art that holds control codes comes back changed: the user learns how
  // much of it.
  const int unstorable = UnstorableCells(format, area, options, gProcess12.Process12);
  if (result.ok && unstorable > 0) {
    ShowFileStatus(save.shown + ": " + std::to_string(unstorable) + " cells hold control codes " + format.title +
                   " cannot store");
    Bell();
  }
  return result;
}

FileResult WriteAnsiFile(int x1, int y1, int x2, int y2, FileInfo info, const SauceRecord* sauce) {
  return SavePictureFile(FormatEntry(PictureFormat::Ansi), x1, y1, x2, y2, info, sauce);
}

FileResult WriteAvatarFile(int x1, int y1, int x2, int y2, FileInfo info, const SauceRecord* sauce) {
  return SavePictureFile(FormatEntry(PictureFormat::Avatar), x1, y1, x2, y2, info, sauce);
}

FileResult WriteAsciiFile(int x1, int y1, int x2, int y2, FileInfo info, const SauceRecord* sauce) {
  return SavePictureFile(FormatEntry(PictureFormat::Ascii), x1, y1, x2, y2, info, sauce);
}

FileResult WriteComFile(const FileInfo& info) {
  const PictureFormatEntry& format = FormatEntry(PictureFormat::Com);
  // Taken before the save and put back after FinishPictureSave, so writing the program never
  // counts as saving the page.
  const int32_t changes = gPages.Changes;
  PictureSave save;
  if (BeginPictureSave(save, info, FormatExtension(format, gEditor), format.saveHow)) {
    ByteSink out = BufferedSink();
    // y2 = 0 runs up to the last used line; the program gets default WriteOptions, not the file
    // record's.
    format.write(CurrentPageArea(1, 1, kScreenCols, 0), WriteOptions{}, out);
  }
  FileResult result = FinishPictureSave(save);
  gPages.Changes = changes;
  return result;
}

FileResult SaveAnimatedPictureFile(const PictureFormatEntry& format, const FileInfo& info, const SauceRecord* sauce) {
  if (format.writeAnimated == nullptr) return SavePictureFile(format, 1, 1, kScreenCols, 0, info, sauce);
  // The sequence names page lines: the whole page is the writer's to read.
  const Page& page = Current();
  PictureArea area;
  area.cells = page.Buffer.data();
  area.lines = page.Lines;
  // Both lines and last are the page's full line count, so the writer can reach any line the
  // sequence names, past LastUsedLine too.
  area.last = page.Lines;
  WriteOptions options = EditorWriteOptions(info, sauce);
  options.music = nullptr;
  options.sequence = gAnimation.AnimInMemory ? &gAnimation.AnimSequence : nullptr;
  options.COMPRESSANIMATION = gEditor.COMPRESSANIMATION;
  options.DISABLEMOREPROMPTINANIM = static_cast<uint8_t>(gEditor.DISABLEMOREPROMPTINANIM);
  const char* how = format.format == PictureFormat::Avatar ? "avatar animationformat" : "ansianimationformat";
  PictureSave save;
  // The extension is the info field that FileExtField picks for this format, reached through a
  // member pointer.
  if (BeginPictureSave(save, info, info.*FileExtField(format.format), how)) {
    ByteSink out = BufferedSink();
    format.writeAnimated(area, options, out);
  }
  return FinishPictureSave(save);
}
