/*
 * Draws one popup listing the first unknown-key lines and a count of the rest, waits for a key,
 * then closes the popup and restores the text colour and cursor position.
 */
#include "config/config_warning.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "common/text_utils.h"
#include "platform/console.h"

namespace {

constexpr int kLeft = 10, kTop = 4, kRight = 70, kFirstLineRow = 8, kLowestBottom = 10;
constexpr int kSlot = 4;

// Written cell by cell and kept inside the frame: the offending line may be
// longer than the box, and console output would wrap it.
void PutBoxText(int x, int y, std::string_view text) { PutTextAt(x, y, text, TextAttr(), kRight - 1); }

}  // namespace

void ConfigWarning(std::span<const std::string> firstLines, int total) {
  const uint8_t savedAttr = TextAttr();
  const int savedX = CursorX(), savedY = CursorY();
  // With 8 unknown lines and 5 of them passed in, shown is 5 and the box adds "... and 3 more".
  const int shown = std::min({static_cast<int>(firstLines.size()), total, kConfigWarningLines});
  const bool more = total > shown;
  // The box grows with its lines but never ends above row 10: with 5 lines and more, bottom is
  // 8+5+1+1 = 15, the row that holds the key prompt.
  const int bottom = std::max(kLowestBottom, kFirstLineRow + shown + (more ? 1 : 0) + 1);
  OpenPopup(kLeft, kTop, kRight, bottom, kSlot, 14, 4, "WARNING");
  if (total == 1)
    PutBoxText(12, 6, "An unknown paramater was found in the configfile:");
  else
    PutBoxText(12, 6, IntToStr(total) + " unknown parameters were found in the configfile:");
  for (int i = 0; i < shown; ++i) PutBoxText(12, kFirstLineRow + i, firstLines[static_cast<size_t>(i)]);
  if (more) PutBoxText(12, kFirstLineRow + shown, "... and " + IntToStr(total - shown) + " more");
  PutBoxText(46, bottom, "\xB5 Press any key... \xC6");
  ReadKey();
  while (KeyWaiting()) ReadKey();
  ClosePopup(kSlot);
  SetTextAttr(savedAttr);
  SetCursorPos(savedX, savedY);
}
