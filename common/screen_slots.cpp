/*
 * Keeps numbered copies of screen rectangles and builds popups from them. OpenPopup saves the area
 * into a slot before anything is drawn, draws the frame, clears its inside through the console
 * window and writes the title on the top edge; ClosePopup copies the saved cells back and frees
 * the slot. Slots share nothing, so a popup opened over another must use a different slot or the
 * first save is overwritten.
 */
#include "common/screen_slots.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "common/screen_access.h"
#include "platform/console.h"

ScreenSlotState gScreenSlots;

namespace {

// Index 0 of the slot array is never used; slots run from 1 to kScreenSlotCount.
bool ValidSlot(int slot) { return slot >= 1 && slot <= kScreenSlotCount; }

}  // namespace

void ResetScreenSlots() { gScreenSlots = ScreenSlotState{}; }

void SaveRect(int slot, int x1, int y1, int x2, int y2) {
  if (!ValidSlot(slot)) return;
  x1 = std::clamp(x1, 1, kScreenCols);
  // A right edge left of x1 becomes x1, so a reversed rectangle saves one column; x1 70 and x2 90
  // keep columns 70..80, a width of 11.
  x2 = std::clamp(x2, x1, kScreenCols);
  y1 = std::clamp(y1, 1, kScreenMaxRows);
  y2 = std::clamp(y2, y1, kScreenMaxRows);
  ScreenSlot& s = gScreenSlots.slots[slot];
  s.x = x1;
  s.y = y1;
  s.w = x2 - x1 + 1;
  s.h = y2 - y1 + 1;
  s.cells.resize(static_cast<size_t>(s.w) * s.h);
  for (int r = 0; r < s.h; ++r)
    std::copy_n(ScreenCellPtr(x1, y1 + r), s.w, s.cells.begin() + static_cast<std::ptrdiff_t>(r) * s.w);
  s.used = true;
}

void RestoreRect(int slot, bool keep, bool skip) {
  if (!ValidSlot(slot)) return;
  ScreenSlot& s = gScreenSlots.slots[slot];
  if (!s.used) return;
  if (!skip)
    for (int r = 0; r < s.h; ++r)
      std::copy_n(s.cells.begin() + static_cast<std::ptrdiff_t>(r) * s.w, s.w, ScreenCellPtr(s.x, s.y + r));
  // With keep the same save can be put back again later; skip without keep only drops it.
  if (!keep) s = ScreenSlot{};
}

void DrawFrameWindow(int x1, int y1, int x2, int y2) {
  FullWindow();
  // Cells are written directly: writing the bottom-right corner through the
  // console would scroll the screen when the frame touches its last cell.
  const uint8_t a = TextAttr();
  PutCell(x1, y1, MakeCell(201, a));
  PutCell(x2, y1, MakeCell(187, a));
  PutCell(x1, y2, MakeCell(200, a));
  PutCell(x2, y2, MakeCell(188, a));
  for (int x = x1 + 1; x < x2; ++x) {
    PutCell(x, y1, MakeCell(205, a));
    PutCell(x, y2, MakeCell(205, a));
  }
  for (int y = y1 + 1; y < y2; ++y) {
    PutCell(x1, y, MakeCell(186, a));
    PutCell(x2, y, MakeCell(186, a));
  }
  SetWindow(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
}

void OpenPopup(int x1, int y1, int x2, int y2, int slot, int fg, int bg, std::string_view title) {
  SaveRect(slot, x1, y1, x2, y2);
  SetTextColors(fg, bg);
  DrawFrameWindow(x1, y1, x2, y2);
  ClrScr();
  // The title sits on the frame, outside the window DrawFrameWindow set, so the full window must
  // come back first.
  FullWindow();
  DrawPopupTitle(x1, y1, title);
}

void DrawPopupTitle(int x1, int y1, std::string_view title) {
  std::string top = "\xFE ";
  top += title;
  top += " \xFE";
  PutTextAt(x1 + 2, y1, top, TextAttr());
}

void ClosePopup(int slot) {
  RestoreRect(slot, false, false);
  FullWindow();
}
