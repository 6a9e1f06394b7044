/*
 * Writes the current page, or a rectangle of it, in one picture format. The format's entry
 * supplies the writer, the title used when writing is refused, and how to save. The shared save
 * steps open and finish the file around the writer. The three Write functions only pick the entry
 * and pass everything on.
 */
#include "formats/picture_saving.h"

#include <string>

#include "formats/picture_file_steps.h"

FileResult SavePictureFile(const PictureFormatEntry& format, int x1, int y1, int x2, int y2, const FileInfo& info,
                           const SauceRecord* sauce) {
  if (format.write == nullptr) return {false, std::string(format.title) + " files cannot be written yet"};
  const PictureArea area = CurrentPageArea(x1, y1, x2, y2);
  PictureSave save;
  // The writer runs only when the save could begin, but FinishPictureSave is reached in both cases
  // and makes the result from what save recorded.
  if (BeginPictureSave(save, info, info.*FileExtField(format.format), format.saveHow)) {
    ByteSink out = BufferedSink();
    format.write(area, EditorWriteOptions(info, sauce), out);
  }
  return FinishPictureSave(save);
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
