#include "config/config_warning.h"

#include <cstdint>

#include "core/common/keyboard.h"
#include "core/common/screen_access.h"
#include "core/common/screen_slots.h"
#include "platform/console.h"

namespace {

constexpr int kLeft = 10, kTop = 4, kRight = 70, kBottom = 10;
constexpr int kSlot = 4;

// Written cell by cell and kept inside the frame: the offending line may be
// longer than the box, and console output would wrap it.
void PutBoxText(int x, int y, std::string_view text) {
  const uint8_t attr = TextAttr();
  for (size_t i = 0; i < text.size() && x + static_cast<int>(i) < kRight; ++i)
    PutCell(x + static_cast<int>(i), y, MakeCell(static_cast<uint8_t>(text[i]), attr));
}

}  // namespace

void ConfigWarning(std::string_view line) {
  const uint8_t savedAttr = TextAttr();
  const int savedX = CursorX(), savedY = CursorY();
  OpenPopup(kLeft, kTop, kRight, kBottom, kSlot, 14, 4, "WARNING");
  PutBoxText(12, 6, "An unknown paramater was found in the configfile:");
  PutBoxText(12, 8, line);
  PutBoxText(46, kBottom, "\xB5 Press any key... \xC6");
  ReadKey();
  while (KeyWaiting()) ReadKey();
  ClosePopup(kSlot);
  SetTextAttr(savedAttr);
  SetCursorPos(savedX, savedY);
}
