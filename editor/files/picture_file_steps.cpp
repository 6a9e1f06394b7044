/*
 * Wraps every picture load and save in fixed steps around the single buffered file gBufferedFile.
 * A save runs BeginPictureSave, then the writer, then FinishPictureSave. FinishPictureSave closes
 * the file and, only on success, resets Changes and drops the cut or wide warnings for that path.
 * A load runs BeginPictureLoad, then the reader, then EndPictureRead and FinishPictureLoad.
 * BeginPictureLoad opens the file, resets the blank colours, file record, viewport and page, and
 * adds the file to the pick list. The extension helpers tie formats to FileInfo fields and list
 * the files a save writes.
 */
#include "editor/files/picture_file_steps.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"
#include "editor/core/undo_history.h"
#include "editor/files/file_status.h"
#include "editor/files/pick_list.h"
#include "editor/files/picture_load_state.h"
#include "formats/music_buffer.h"
#include "platform/machine.h"

namespace {

// A notice the user must see before the editor goes on.
void NoticeAndWait(const std::string& text) {
  ShowFileStatus(text);
  Bell();
  // One key dismisses the notice; the keys still queued are drained so they cannot also dismiss
  // the notices that follow.
  ReadKey();
  while (KeyWaiting()) ReadKey();
}

}  // namespace

PictureArea CurrentPageArea(int x1, int y1, int x2, int y2) {
  const Page& page = Current();
  // LastUsedLine is passed only when y2 is 0; otherwise the given y2 is clamped to the page.
  return ClampArea(page.Buffer.data(), page.Lines, x1, y1, x2, y2, y2 == 0 ? LastUsedLine() : 0);
}

WriteOptions EditorWriteOptions(const FileInfo& info, const SauceRecord* sauce) {
  WriteOptions options;
  options.ClearScreen = info.ClearScreen;
  options.ExtraLines = info.ExtraLines;
  options.BlankFore = gPageFill.BlankFore;
  options.BlankBack = gPageFill.BlankBack;
  options.MAXANSISTRINGLENGTH = gEditor.MAXANSISTRINGLENGTH;
  options.FORCEASCIICR = gEditor.FORCEASCIICR;
  options.sauce = sauce;
  options.music = &gMusic;
  options.look = &gPages.CurrentMeta.Look;
  options.declaredColumns = gPages.CurrentMeta.DeclaredColumns;
  return options;
}

bool BeginPictureSave(PictureSave& save, const FileInfo& info, const std::string& ext, std::string_view how) {
  save.shown = info.Name + "." + ext;
  save.path = FilePath(info, ext);
  // Cleared so the outcome of an earlier save through the same record cannot carry over.
  save.result = {};
  ShowFileStatus("Saving " + save.shown + " in " + std::string(how));
  // On a failed open, result already holds the error, and FinishPictureSave skips the close and
  // reports it.
  if (!OpenBuffered(save.path, 'W')) save.result = {false, gBufferedFile.error};
  return save.result.ok;
}

FileResult FinishPictureSave(PictureSave& save) {
  // The file is closed only when it was opened, and a failed close turns the save into a failure.
  if (save.result.ok) save.result = CloseBuffered();
  if (save.result.ok) {
    gPages.Changes = 0;
    PictureMeta& meta = gPages.CurrentMeta;
    // Writing over the file the load had cut or found too wide replaces it, so the warning for
    // that path is no longer needed.
    if (save.path == meta.CutFrom) meta.CutFrom.clear();
    if (save.path == meta.WideFrom) meta.WideFrom.clear();
  } else {
    ShowFileStatus("Could not save " + save.shown + ": " + save.result.error);
    Bell();
  }
  return save.result;
}

std::string FileInfo::*FileExtField(PictureFormat format) {
  switch (format) {
    case PictureFormat::Avatar: return &FileInfo::AvatarExt;
    case PictureFormat::Ascii: return &FileInfo::AsciiExt;
    case PictureFormat::Ansi:
    // A COM load reads from the ANSI extension field, while its save always uses "COM".
    case PictureFormat::Com: return &FileInfo::AnsiExt;
    default: break;
  }
  // The other formats keep the extension of the file read; their saves go
  // by OtherExt (SaveExtension).
  return &FileInfo::LastExt;
}

std::string SaveExtension(const FileInfo& f, const PictureFormatEntry& format) {
  switch (format.format) {
    case PictureFormat::Ansi: return f.AnsiExt;
    case PictureFormat::Avatar: return f.AvatarExt;
    case PictureFormat::Ascii: return f.AsciiExt;
    case PictureFormat::Com: return "COM";
    // An empty OtherExt falls back to the format's own extension.
    default: return f.OtherExt.empty() ? OtherFormatExtension(format) : f.OtherExt;
  }
}

void PrepareLoadRecord(std::string FileInfo::*ext) {
  FileInfo& file = gPages.CurrentFile;
  gPageFill.BlankBack = gPageFill.DefaultBack;
  gPageFill.BlankFore = gPageFill.DefaultFore;
  // Copied first, because ext may point at one of the three fields overwritten below.
  const std::string own = file.*ext;
  // A format whose extension the file has, in whatever case, saves under
  // the file's own spelling: "tall.ans" read as ASCII is not saved as a
  // second file "tall.ANS" beside it.
  const auto configured = [&own](const std::string& setting) { return SameLetters(own, setting) ? own : setting; };
  file.AnsiExt = configured(gEditor.ANSIEXT);
  file.AsciiExt = configured(gEditor.ASCIIEXT);
  file.AvatarExt = configured(gEditor.AVATAREXT);
  // Restores the file's own extension in its field even when the setting differs in letters. For
  // example, "pic.txt" loaded as ANSI keeps AnsiExt "txt" instead of the configured one.
  file.*ext = own;
  file.LastExt = own;
  file.ClearScreen = 2;
}

bool BeginPictureLoad(PictureLoad& load, std::string FileInfo::*ext, std::string_view how) {
  FileInfo& file = gPages.CurrentFile;
  load.shown = file.Name + "." + file.*ext;
  load.path = FilePath(file, file.*ext);
  if (!OpenBuffered(load.path, 'R')) return false;
  // At this point nothing has been changed, so returning false leaves the page and the file record
  // as they were.
  if (gBufferedFile.EndOfInput && !gBufferedFile.error.empty()) {  // a directory, say
    AbandonBuffered();
    return false;
  }
  ShowFileStatus("Loading " + load.shown + " in " + std::string(how));
  // The user's insert mode is stored in load and put back by FinishPictureLoad.
  load.insert = gEditor.INSERT;
  gEditor.INSERT = false;

  // This runs before the viewport is blanked, so BlankAttr already uses the default colours.
  PrepareLoadRecord(ext);
  const Cell blank = MakeCell(' ', BlankAttr());
  for (int row = View().FirstRow; row <= View().LastRow; ++row)
    for (int x = 1; x <= kScreenCols; ++x) PutCell(x, row, blank);
  // Added after PrepareLoadRecord, so the pick-list entry carries the updated extensions and
  // LastExt.
  AddToPickList(file);
  ClearPage(gPages.CurrentPage);
  return true;
}

void EndPictureRead(const PictureLoad& load, const PictureTarget& target) {
  AdoptLoadedPicture(target, load.path);
  const std::string cut = gBufferedFile.cut;
  FileResult read = CloseBuffered();
  ShowPage(gPages.CurrentPage);
  if (!read.ok) NoticeAndWait("Could not read all of " + load.shown + ": " + read.error + ". Press any key");
  if (!cut.empty()) {
    // Saving over the file would lose what was left out: the save asks first.
    gPages.CurrentMeta.CutFrom = load.path;
    std::string notice = cut + ". Press any key";
    // A notice too wide for the screen row is replaced by the general one CutReadNotice builds
    // from the read limit.
    if (notice.size() > static_cast<size_t>(kScreenCols))
      notice = CutReadNotice(kPictureReadLimit, 0) + ". Press any key";
    notice[0] = 'O';
    NoticeAndWait(notice);
  }
  if (target.cut) NoticeAndWait("File to big to fit screen, had to truncate. Press any key");
  if (target.coloursApproximated)
    NoticeAndWait("Colours beyond the 16 were approximated. Press any key");
  for (const std::string& notice : ReadNotices(target)) NoticeAndWait(notice + ". Press any key");
  const int wide = gPages.CurrentMeta.WideColumns;
  if (wide > 0)
    NoticeAndWait(load.shown + " is " + std::to_string(wide) + " columns wide; txq edits 80 columns. Press any key");
}

void FinishPictureLoad(const PictureLoad& load) {
  SetCursorPos(1, View().FirstRow);
  gEditor.INSERT = load.insert;
  gPages.Changes = 0;
  // The undo history starts from the page as loaded, so undo cannot step back into the previous
  // picture.
  SaveUndo(gPages.CurrentPage, false);
  NotePageLoaded(gPages.CurrentPage);
}

std::string SaveTargetAt(const FileInfo& f, const std::string& path) {
  // An empty path matches no save target.
  if (path.empty()) return {};
  for (const std::string& ext : SavedExtensions(f))
    if (FilePath(f, ext) == path) return f.Name + "." + ext;
  return {};
}

std::vector<std::string> SavedExtensions(const FileInfo& f) {
  std::vector<std::string> exts;
  if (f.SaveAnsi) exts.push_back(f.AnsiExt);
  if (f.SaveAscii) exts.push_back(f.AsciiExt);
  if (f.SaveAvatar) exts.push_back(f.AvatarExt);
  // The further format counts only when OtherSaveFormat finds it by name and it has a writer.
  if (const PictureFormatEntry* other = OtherSaveFormat(f)) exts.push_back(SaveExtension(f, *other));
  return exts;
}

const PictureFormatEntry* OtherSaveFormat(const FileInfo& f) {
  if (f.OtherSave.empty()) return nullptr;
  const PictureFormatEntry* e = FormatNamed(f.OtherSave);
  // A named format without a writer is treated like no further format.
  return e != nullptr && e->write != nullptr ? e : nullptr;
}
