/*
 * Keeps the recent-files list in the shared gPickList, newest in slot 0, and offers it in a popup
 * menu. AddToPickList moves a matching entry, or the oldest one, to the front. PickFileDialog
 * lists the slots up to the last used one, sizes the popup to the widest line and adds a final
 * line that hands over to the load dialog. A chosen slot is copied whole into the request.
 */
#include "editor/files/pick_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/pick_list_file.h"
#include "common/editor_state.h"
#include "editor/core/grid_chooser.h"
#include "common/home_dir.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/files/file_names.h"
#include "editor/files/load_dialog.h"
#include "editor/files/mode_extension.h"

namespace {

constexpr int kSlot = 4;
constexpr size_t kMaxLineWidth = 60;
constexpr size_t kMinWidth = 15;
const std::string kLoadFileLine = "-- LOAD FILE --";

bool SameFile(const FileInfo& slot, const FileInfo& f) {
  // The slot's LastExt is compared with f's extension for the current load mode, so the same name
  // in another mode's extension is a separate entry.
  if (gEditor.DUPLICATEFILENAMESINPICKLIST) return slot.Name == f.Name && slot.LastExt == ModeExt(f);
  return slot.Name == f.Name;
}

}  // namespace

void AddToPickList(const FileInfo& f) {
  if (f.Name == "NONAME") return;
  auto& list = gPickList.PickList;
  // With no match, the last slot is the one given up, so the oldest entry drops off.
  size_t found = kPickListSlots - 1;
  for (size_t i = 0; i < kPickListSlots; ++i)
    if (SameFile(list[i], f)) found = i;
  for (size_t i = found; i > 0; --i) list[i] = list[i - 1];
  list[0] = f;
}

bool PickFileDialog(FileInfo& request) {
  const auto& list = gPickList.PickList;
  int count = 0;
  for (int i = 0; i < static_cast<int>(kPickListSlots); ++i)
    if (!list[static_cast<size_t>(i)].Name.empty()) count = i + 1;

  const std::string here = CurrentDirectory();
  std::vector<std::string> lines;
  size_t width = kMinWidth;
  for (int i = 0; i < count; ++i) {
    const FileInfo& f = list[static_cast<size_t>(i)];
    // The directory is shown only for files outside the current directory. The whole line is then
    // cut from the left to at most 60 characters.
    std::string line = (f.Dir != here ? f.Dir : "") + f.Name + "." + f.LastExt;
    line = ShortenLeft(line, kMaxLineWidth);
    width = std::max(width, line.size());
    lines.push_back(line);
  }
  lines.push_back(kLoadFileLine);

  const int w = static_cast<int>(width);
  OpenPopup(6, 6, w + 9, count + 8, kSlot, gEditor.SUBMENUFG, gEditor.SUBMENUBG, "Pick File");
  for (size_t i = 0; i < lines.size(); ++i) PutTextAt(8, 7 + static_cast<int>(i), lines[i], SubmenuTextAttr());

  GridLayout layout;
  layout.x1 = 8;
  layout.x2 = w + 7;
  layout.y1 = 7;
  layout.y2 = count + 7;
  layout.exitChars = "\r\x1b";
  UseSubmenuColours(layout);
  int column = 1;
  // The cursor starts on the second line when there is one, so Enter reloads the file before the
  // current one.
  int row = count > 1 ? 2 : 1;  // the file before the current one
  const int key = GridChooser(layout, column, row);
  ClosePopup(kSlot);

  if (key != 13) return false;
  // The row just past the files is the "-- LOAD FILE --" line.
  if (row > count) return LoadFileDialog(request);
  request = list[static_cast<size_t>(row - 1)];
  return true;
}
