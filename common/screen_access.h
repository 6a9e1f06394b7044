// Direct access to the cells of the colour text screen, the text colours and
// the hardware cursor.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/screen_memory.h"

struct BarColorSet {
  uint8_t barFore = 15, barBack = 3, plainFore = 14, plainBack = 0;
};

struct ScreenAccessState {
  uint16_t VideoSegment = 0xB800;
  bool colourScreen = true;
  BarColorSet BarColors;
  uint8_t NormalCursorStart = 6, NormalCursorEnd = 7;
};

extern ScreenAccessState gScreenAccess;

void InitScreenAccess();
void MouseInit();  // there is no mouse: nothing to reset

// Cell operations; x 1..80, y 1..screen rows. None checks bounds.
void PutChar(int x, int y, uint8_t ch);
void PutCell(int x, int y, Cell cell);
void PutAttr(int x, int y, uint8_t attr);
void PutColors(int x, int y, int fg, int bg);
void SetCellFore(int x, int y, int fg);  // clears blink
void SetCellBack(int x, int y, int bg);  // keeps blink
uint8_t GetChar(int x, int y);
uint8_t GetAttr(int x, int y);
int GetBack(int x, int y);
Cell GetCell(int x, int y);
void PutText(int x, int y, std::string_view text);
// Writes the text from (x, y) in the attribute, cell by cell (so the last
// column never makes the console scroll), cut after lastColumn (the row's
// end unless told); returns the column after it.
int PutTextAt(int x, int y, std::string_view text, uint8_t attr, int lastColumn = kScreenCols);
void HighlightRun(int x, int y, int count, bool highlighted);

// Colours and cursor.
void SetTextColors(int fg, int bg);
void SetCursorShape(int start, int end);
uint16_t GetCursorShape();  // start line in the high byte, end line in the low byte
void ShowCursor(bool on);
void RestoreCursor();
// Cursor position as absolute screen coordinates, whatever the window.
int CursorX();
int CursorY();
void SetCursorPos(int x, int y);
