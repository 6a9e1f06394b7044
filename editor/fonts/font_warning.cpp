/*
 * Shows a two-line warning popup in its own screen slot and waits for any key. It then closes the
 * popup and restores the text attribute and cursor it found, so the caller's drawing carries on
 * unchanged.
 */
#include "editor/fonts/font_warning.h"

#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "common/text_output.h"
#include "platform/console.h"

namespace {
// Slot 4 holds the picture under the chart while these warnings show.
constexpr int kSlot = 6;
}  // namespace

void FontWarning(int right, std::string_view line1, std::string_view line2, int promptX) {
  const uint8_t savedAttr = TextAttr();
  const int cx = CursorX(), cy = CursorY();
  OpenPopup(6, 4, right, 8, kSlot, 15, 4, "WARNING");
  WriteAt(8, 5, line1);
  WriteAt(8, 6, line2);
  GotoXY(promptX, 7);
  PromptAndWait("\aPress any key...");
  ClosePopup(kSlot);
  SetTextAttr(savedAttr);
  SetCursorPos(cx, cy);
}
