/*
 * Asks in a popup for a file name or mask, starting from the remembered directory mask. The answer
 * is completed with "*" or the load mode's default extension. A text with wildcards goes through
 * the directory browser, and the final text becomes a fresh file record whose extension lands in
 * the field the load mode selects.
 */
#include "editor/files/load_dialog.h"

#include <string>

#include "common/editor_state.h"
#include "common/line_input.h"
#include "common/screen_slots.h"
#include "common/text_utils.h"
#include "editor/files/directory_browser.h"
#include "editor/files/file_names.h"
#include "editor/files/mode_extension.h"

namespace {

constexpr int kSlot = 4;
constexpr int kFieldWidth = 50;

// The extension a name without one gets in each load mode.
std::string DefaultExtension() {
  switch (gEditor.LOADMODE) {
    case 0: return "." + gEditor.ANSIEXT;
    case 1: return "." + gEditor.AVATAREXT;
    case 2: return "." + gEditor.ASCIIEXT;
    default: return ".*";
  }
}

}  // namespace

FileInfo LoadRequestFor(const std::string& text) {
  const SplitName split = SplitFileName(text);
  FileInfo request = FileInfoDefaults();
  request.Dir = AbsoluteDir(split.dir);
  request.Name = split.name;
  request.*ModeExtField() = split.ext;
  return request;
}

bool LoadFileDialog(FileInfo& request) {
  OpenPopup(5, 4, 58, 6, kSlot, gEditor.SUBMENUFG, gEditor.SUBMENUBG, "Load File");
  std::string text = gDirMask.DirMask;
  const int key = EditTextAt(7, 5, text, kFieldWidth);
  ClosePopup(kSlot);
  if (key == 27) return false;

  text = TrimText(text);
  SplitName split = SplitFileName(text);
  if (split.name.empty()) {
    text = split.dir + "*";
    split = SplitFileName(text);
  }
  // Text cannot be empty here, because an empty entry became "*". A trailing dot asks for no
  // extension. For example, "pic" in mode 0 becomes "pic." plus ANSIEXT.
  if (split.ext.empty() && text.back() != '.') text += DefaultExtension();

  if (HasWildcards(text)) {
    gDirMask.DirMask = text;
    text = DirectoryBrowser(text);
  }
  // An empty text from the browser ends the dialog with false and leaves request unchanged.
  if (text.empty()) return false;
  request = LoadRequestFor(text);
  return true;
}
