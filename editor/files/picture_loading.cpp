/*
 * Runs a picture load from end to end. LoadPictureFile chains BeginPictureLoad, a target seeded
 * from the page, the format's reader, AdoptTarget, EndPictureRead, the music fanfare and
 * FinishPictureLoad. The three Read...File helpers fix the format in advance. DetectFormat first
 * opens the file under its last extension so detection can pick the format, closes it, then loads
 * it in that format.
 */
#include "editor/files/picture_loading.h"

#include <string>
#include <string_view>

#include "common/keyboard.h"
#include "editor/core/page_store.h"
#include "formats/buffered_file.h"
#include "editor/files/file_status.h"
#include "formats/format_detection.h"
#include "editor/files/picture_file_steps.h"
#include "editor/files/picture_load_state.h"
#include "platform/machine.h"

namespace {

// The fanfare of a file with music, until a key or two seconds.
void AnnounceMusic() {
  const std::string_view press = "AnsiMusic was found in this file. Press";
  ShowFileStatus(press);
  int x = static_cast<int>(press.size()) + 1;
  PutStatusText(x, " F7", static_cast<Attr>(13 | (StatusAttr() & 0x70)));
  PutStatusText(x + 3, " to enter MusicEditor", StatusAttr());
  for (int i = 0; i < 3; ++i) {
    SoundOn(440);
    Delay(60);
    SoundOff();
    Delay(10);
  }
  SoundOn(660);
  Delay(120);
  SoundOff();
  // Waits at most 200 times 10 ms, about two seconds, and stops early once a key is waiting; that
  // key and any others are then discarded.
  for (int i = 0; i < 200 && !KeyWaiting(); ++i) IdleWait(10);
  while (KeyWaiting()) ReadKey();
  Delay(1000);
}

}  // namespace

bool LoadPictureFile(const PictureFormatEntry& format) {
  // A format without a reader fails before anything is opened or changed.
  if (format.read == nullptr) return false;
  PictureLoad load;
  // A failed open returns false with the page and the file record untouched.
  if (!BeginPictureLoad(load, FileExtField(format.format), format.loadHow)) return false;
  PictureTarget target;
  StartPageTarget(target);
  // The SAUCE record found when the file was opened is given to the target before the reader runs.
  target.sauce = gBufferedFile.sauce;
  format.read(gBufferedFile, target, EditorReadOptions());
  AdoptTarget(target, format.carriesMusic);
  EndPictureRead(load, target);
  // The fanfare plays only for a format that carries music and a file in which music was actually
  // found.
  if (format.carriesMusic && target.musicFound) AnnounceMusic();
  FinishPictureLoad(load);
  return true;
}

bool ReadAnsiFile() { return LoadPictureFile(FormatEntry(PictureFormat::Ansi)); }
bool ReadAvatarFile() { return LoadPictureFile(FormatEntry(PictureFormat::Avatar)); }
bool ReadAsciiFile() { return LoadPictureFile(FormatEntry(PictureFormat::Ascii)); }

bool DetectFormat() {
  FileInfo& file = gPages.CurrentFile;
  if (!OpenBuffered(FilePath(file, file.LastExt), 'R')) return false;
  const PictureFormat format = DetectSourceFormat(gBufferedFile, gBufferedFile.sauce, file.LastExt);
  // The detection pass reads the file and is closed before LoadPictureFile opens it again from the
  // start.
  if (!CloseBuffered().ok) return false;  // a directory, or a read error
  ShowFileStatus("Hang on, detecting fileformat...");
  // The extension is copied into the field the detected format loads from, so the load opens the
  // same file. For example, a file detected as Avatar gets AvatarExt set to LastExt.
  file.*FileExtField(format) = file.LastExt;
  return LoadPictureFile(FormatEntry(format));
}
