#include "editor/files/load_error_box.h"

#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/files/file_names.h"
#include "platform/console.h"

namespace {

constexpr int kSlot = 6;
constexpr size_t kNameRoom = 47;  // columns 8..54 inside the frame


}  // namespace

void LoadErrorBox(const std::string& what, const std::string& name) {
  const int x = CursorX(), y = CursorY();
  const uint8_t attr = TextAttr();
  OpenPopup(6, 6, 56, 10, kSlot, gEditor.SUBMENUFG, gEditor.SUBMENUBG, "ERROR IN LOAD");
  const uint8_t box = TextAttr();
  PutTextAt(16, 7, "Specified " + what + " does NOT exist:", box);
  // Names keep their case: on this system it is part of the name.
  PutTextAt(8, 9, ShortenLeft(name, kNameRoom), box);
  PutTextAt(37, 10, "\xB5 Press any key \xC6", box);
  ReadKey();
  while (KeyWaiting()) ReadKey();
  ClosePopup(kSlot);
  SetTextAttr(attr);
  SetCursorPos(x, y);
}
