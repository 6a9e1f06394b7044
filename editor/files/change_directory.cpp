/*
 * Asks for a directory in a popup prefilled with the current one and changes to the trimmed
 * answer. An empty answer or a failed chdir shows an error in the field and waits for a key, while
 * Esc skips both. The caller's cursor and text attribute are restored afterwards.
 */
#include "editor/files/change_directory.h"

#include <unistd.h>

#include <string>

#include "common/editor_state.h"
#include "common/home_dir.h"
#include "common/keyboard.h"
#include "common/line_input.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "common/text_utils.h"
#include "platform/console.h"
#include "platform/machine.h"

namespace {

constexpr int kSlot = 4;
constexpr int kFieldWidth = 50;

}  // namespace

void ChangeDirectoryDialog() {
  const int x = CursorX(), y = CursorY();
  const uint8_t attr = TextAttr();
  OpenPopup(5, 10, 60, 12, kSlot, gEditor.SUBMENUFG, gEditor.SUBMENUBG, "Change Directory");
  std::string dir = CurrentDirectory();
  // The root keeps its "/"; elsewhere the trailing one is only noise.
  if (dir.size() > 1) dir.pop_back();
  const int key = EditTextAt(7, 11, dir, kFieldWidth);
  dir = TrimText(dir);
  // Short-circuit: chdir runs only when Esc did not end the edit and the answer is not empty.
  if (key != 27 && (dir.empty() || chdir(dir.c_str()) != 0)) {
    const std::string text = "Invalid directory... Press any key.";
    const uint8_t box = SubmenuTextAttr();
    for (int i = 0; i < kFieldWidth; ++i)
      PutCell(7 + i, 11, MakeCell(i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[static_cast<size_t>(i)]) : ' ', box));
    Bell();
    ReadKey();
    while (KeyWaiting()) ReadKey();
  }
  ClosePopup(kSlot);
  SetTextAttr(attr);
  SetCursorPos(x, y);
}
