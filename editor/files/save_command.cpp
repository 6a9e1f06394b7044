#include "editor/files/save_command.h"

#include <sys/stat.h>

#include <string>

#include "editor/animation/animation_warning.h"
#include "editor/core/ask_save_changes.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"
#include "editor/core/screen_commands.h"
#include "editor/files/file_status.h"
#include "editor/files/pick_list.h"
#include "editor/files/picture_file_steps.h"
#include "editor/files/picture_saving.h"
#include "editor/files/save_options_dialog.h"
#include "platform/machine.h"

namespace {

// What the writers of one save achieved.
struct SaveOutcome {
  std::string firstExt;  // extension of the first file written
  std::string failure;   // the first failure, as the user is told
  int written = 0;
  bool program = false;  // the COM program was written

  // The COM program counts as saved work, but it cannot be loaded back: it
  // is neither a file of the page's nor one for the pick list.
  void TakeProgram(const FileResult& result, const FileInfo& file) {
    if (result.ok) {
      program = true;
    } else if (failure.empty()) {
      failure = "Could not save " + file.Name + ".COM: " + result.error;
    }
  }

  void Take(const FileResult& result, const FileInfo& file, const std::string& ext) {
    if (!result.ok) {
      if (failure.empty()) failure = "Could not save " + file.Name + "." + ext + ": " + result.error;
      return;
    }
    if (written++ == 0) firstExt = ext;
  }
};

// A message the user must see before the editor redraws the status line.
void Notice(const std::string& text) {
  ShowFileStatus(text + ". Press any key");
  Bell();
  ReadKey();
  while (KeyWaiting()) ReadKey();
}

// Before a save replaces a file that its load had to cut: what the load left
// out is lost for good. True on Y.
bool AskSaveOverCut(const std::string& shown) {
  return AskYesNo(shown + " was cut when loaded; saving over it loses the rest. Save? (Y/N) ") == 'Y';
}

// The first file this save would write that exists already and is not the
// page's own: the page was never loaded or saved, or the save options gave
// it another directory or name. Empty when there is none.
std::string OtherFileReplaced(const FileInfo& before, const FileInfo& file) {
  const bool hasOwnFile = !before.LastExt.empty() || !before.NameUnconfirmed;
  if (hasOwnFile && before.Dir == file.Dir && before.Name == file.Name) return "";
  for (const std::string& ext : SavedExtensions(file)) {
    struct stat st {};
    // A directory of that name is not replaced: the save reports it.
    if (stat(FilePath(file, ext).c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return file.Name + "." + ext;
  }

  // A program of that name is as much another's file as a picture.
  struct stat st {};
  if (file.SaveCom && stat(FilePath(file, "COM").c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
    return file.Name + ".COM";
  return "";
}

}  // namespace

bool SaveCommand() {
  const int page = gPages.CurrentPage;
  const int x = CursorX(), y = CursorY();
  StorePage(page);
  FileInfo& file = gPages.CurrentFile;
  const FileInfo before = file;
  for (bool chosen = false; !chosen;) {
    if (!SaveOptionsDialog('F', file)) {
      SetCursorPos(x, y);
      return false;
    }
    // Another picture of that name is not replaced unasked. N and Esc keep the
    // page's own name, so that a later save does not go there either.
    const std::string other = OtherFileReplaced(before, file);
    if (!other.empty() && AskYesNo(other + " exists already. Replace it? (Y/N) ") != 'Y') {
      file.Dir = before.Dir;
      file.Name = before.Name;
      ShowFileStatus("Not saved: " + other + " stays as it was");
      SetCursorPos(x, y);
      return false;
    }
    // What a load had to leave out of this very file is lost for good once
    // the page replaces it: the user says so first.
    const std::string cut = SaveTargetAt(file, gPages.CurrentMeta.CutFrom);
    if (!cut.empty() && !AskSaveOverCut(cut)) {
      SetCursorPos(x, y);
      return false;
    }
    chosen = true;
    // Cells the sequence never writes would be missing from the animated file.
    if (file.Animation && (file.SaveAnsi || file.SaveAvatar)) {
      const AnimationWarningChoice choice = AnimationWarning();
      if (choice == AnimationWarningChoice::Abort) {
        SetCursorPos(x, y);
        return false;
      }
      chosen = choice == AnimationWarningChoice::Save;
    }
  }
  if (gEditor.REMOVESOLSPACEPRESAVE) RemoveSolidSpaces(false);

  const int32_t changes = gPages.Changes;
  const SauceRecord* sauce = &gPages.CurrentMeta.Sauce;
  const PictureFormatEntry& ansi = FormatEntry(PictureFormat::Ansi);
  const PictureFormatEntry& avatar = FormatEntry(PictureFormat::Avatar);
  SaveOutcome outcome;
  if (file.SaveAnsi)
    outcome.Take(file.Animation ? SaveAnimatedPictureFile(ansi, file, sauce)
                                : WriteAnsiFile(1, 1, kScreenCols, 0, file, sauce),
                 file, file.AnsiExt);
  if (file.SaveAscii) outcome.Take(WriteAsciiFile(1, 1, kScreenCols, 0, file, sauce), file, file.AsciiExt);
  if (file.SaveAvatar)
    outcome.Take(file.Animation ? SaveAnimatedPictureFile(avatar, file, sauce)
                                : WriteAvatarFile(1, 1, kScreenCols, 0, file, sauce),
                 file, file.AvatarExt);
  if (const PictureFormatEntry* other = OtherSaveFormat(file))
    outcome.Take(SavePictureFile(*other, 1, 1, kScreenCols, 0, file, sauce), file, SaveExtension(file, *other));
  if (file.SaveCom) outcome.TakeProgram(WriteComFile(file), file);

  bool saved = outcome.failure.empty() && (outcome.written > 0 || outcome.program);
  if (!outcome.failure.empty()) {
    // A format that was written does not make the page saved while another
    // failed; the page keeps the name it had, as it was not saved under the new one.
    gPages.Changes = changes;
    file.Dir = before.Dir;
    file.Name = before.Name;
    Notice(outcome.failure);
  } else if (outcome.written == 0 && !file.SaveCom) {
    Notice("Nothing was saved: no format is switched on (F3, F5, F6, F7)");
  }
  if (saved) {
    // The pick list names the file that was written, whatever was loaded last.
    if (outcome.written > 0) {
      FileInfo picked = file;
      picked.LastExt = outcome.firstExt;
      picked.NameUnconfirmed = false;
      AddToPickList(picked);
    }
    file.NameUnconfirmed = false;
  }
  // Only the program was written, and it cannot be loaded back: a quit, load
  // or new page that asked for this save must not drop the changed page.
  if (saved && outcome.written == 0 && gPages.Changes != 0) {
    Notice(file.Name + ".COM written; the picture itself is not saved");
    saved = false;
  }
  SetCursorPos(x, y);
  return saved;
}
