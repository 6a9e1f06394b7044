#include "editor/files/load_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "editor/animation/anim_sequence.h"
#include "formats/write_order.h"
#include "common/keyboard.h"
#include "editor/core/ask_save_changes.h"
#include "common/editor_state.h"
#include "common/home_dir.h"
#include "editor/core/page_store.h"
#include "editor/files/file_status.h"
#include "editor/files/load_error_box.h"
#include "editor/files/mode_extension.h"
#include "editor/files/picture_loading.h"
#include "platform/machine.h"

namespace {

bool CanEnter(const std::string& dir) {
  if (dir.empty()) return true;
  const std::string here = CurrentDirectory();
  if (chdir(dir.c_str()) != 0) return false;
  if (chdir(here.c_str()) != 0) {
    // The directory we came from has gone; staying in the file's is harmless.
  }
  return true;
}

// A file that opens for reading and is not a directory.
bool CanRead(const std::string& path) {
  // Without waiting: a FIFO with no writer must not hang the editor here.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  const bool ok = fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  close(fd);
  return ok;
}

// LOADMODE 0..2 names the format (in the table's order); any other value
// lets the file's contents decide.
bool RunReader() {
  size_t count = 0;
  const PictureFormatEntry* formats = PictureFormats(&count);
  const int mode = gEditor.LOADMODE;
  if (mode >= 0 && mode <= 2 && static_cast<size_t>(mode) < count) return LoadPictureFile(formats[mode]);
  return DetectFormat();
}

}  // namespace

bool LoadFile(const FileInfo& request) {
  if (!CanEnter(request.Dir)) {
    LoadErrorBox("path", request.Dir);
    return false;
  }
  const std::string name = FilePath(request, ModeExt(request));
  if (!CanRead(name)) {
    LoadErrorBox("file", name);
    return false;
  }

  const FileInfo previous = gPages.CurrentFile;
  gPages.CurrentFile = request;
  ResetWriteOrder();
  if (!RunReader()) {
    // Gone or unreadable since it was looked at: the page was not touched,
    // and it must not be saved under the other file's name.
    gPages.CurrentFile = previous;
    LoadErrorBox("file", name);
    return false;
  }
  // An animated file's order of writing becomes the animation sequence; the
  // user hears what it could not keep.
  if (gWriteOrder.AnimatedFile) {
    AdoptWriteOrder(gAnimation, gWriteOrder.WriteOrder);
    gPages.CurrentFile.Animation = true;
    for (const std::string& notice : WriteOrderNotices(gWriteOrder)) {
      ShowFileStatus(notice + ". Press any key");
      Bell();
      ReadKey();
      while (KeyWaiting()) ReadKey();
    }
  }
  gPages.CurrentFile.NameUnconfirmed = true;
  return true;
}

bool LoadCommand(const FileInfo& request) {
  if (gPages.Changes != 0 && !OfferToSave()) return false;
  return LoadFile(request);
}
