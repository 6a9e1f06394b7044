// Numbered saved rectangles of the screen, the double-line popup frame and
// the popup window that puts both together. Every popup saves what is under
// it in a slot and puts it back when it closes; nested popups use different
// slots (1 pull-downs, 2 submenus, 4 ordinary popups, 6 warnings and nested
// questions, 8 small option popups, 17..21 font mode).
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/screen_memory.h"

constexpr int kScreenSlotCount = 21;

struct ScreenSlot {
  std::vector<Cell> cells;  // w x h, row by row, top row first
  int x = 0, y = 0, w = 0, h = 0;
  bool used = false;
};

struct ScreenSlotState {
  ScreenSlot slots[kScreenSlotCount + 1];  // 1..21
};

extern ScreenSlotState gScreenSlots;

void ResetScreenSlots();

// Copies the rectangle into the slot; a slot still in use is replaced.
void SaveRect(int slot, int x1, int y1, int x2, int y2);
// Unless skip: puts the slot back on the screen. Unless keep: frees it.
void RestoreRect(int slot, bool keep, bool skip);
// Whole-screen window, a double frame in the text attribute, then the
// window set to the inside of the frame.
void DrawFrameWindow(int x1, int y1, int x2, int y2);
// Saves the area, draws the frame in fg/bg with the title on its top edge
// between two characters 254, clears the inside; the window is the full
// screen afterwards.
void OpenPopup(int x1, int y1, int x2, int y2, int slot, int fg, int bg, std::string_view title);
// The title on a popup's top edge: character 254, a space, the title, a
// space and character 254 from (x1 + 2, y1), in the text attribute.
void DrawPopupTitle(int x1, int y1, std::string_view title);
// Puts back what was under the popup and frees its slot.
void ClosePopup(int slot);
