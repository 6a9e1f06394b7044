/*
 * Reads and writes character cells of the emulated screen through ScreenCellPtr, keeps the cursor
 * position in gConsole and the cursor shape in the BIOS data. Attribute bytes hold the foreground
 * in bits 0 to 3, the background in bits 4 to 6 and bit 7 apart. InitScreenAccess needs the BIOS
 * video mode, and ShowCursor uses the normal cursor lines that InitKeyboard sets.
 */
#include "common/screen_access.h"

#include "platform/bios.h"
#include "platform/console.h"

ScreenAccessState gScreenAccess;

namespace {
bool MonochromeMode() { return gBios.videoMode == 7 || gBios.videoMode == 15; }
}  // namespace

void InitScreenAccess() {
  gScreenAccess.BarColors = BarColorSet{15, 3, 14, 0};
  gScreenAccess.colourScreen = !MonochromeMode();
  // Only the video mode decides the segment: modes 7 and 15 get 0xB000, all others 0xB800.
  gScreenAccess.VideoSegment = gScreenAccess.colourScreen ? 0xB800 : 0xB000;
}

void MouseInit() {}

// Only the character changes; the cell keeps its attribute.
void PutChar(int x, int y, uint8_t ch) {
  Cell* c = ScreenCellPtr(x, y);
  *c = MakeCell(ch, CellAttr(*c));
}

void PutCell(int x, int y, Cell cell) { *ScreenCellPtr(x, y) = cell; }

void PutAttr(int x, int y, uint8_t attr) {
  Cell* c = ScreenCellPtr(x, y);
  *c = MakeCell(CellChar(*c), attr);
}

void PutColors(int x, int y, int fg, int bg) { PutAttr(x, y, static_cast<uint8_t>(fg + 16 * bg)); }

// Keeps background bits 4 to 6 and clears bit 7: attribute 0x9E with fg 2 becomes 0x12.
void SetCellFore(int x, int y, int fg) { PutAttr(x, y, static_cast<uint8_t>(fg + (GetAttr(x, y) & 0x70))); }

// Mask 0x8F keeps the foreground and bit 7: attribute 0x1E with bg 4 becomes 0x4E.
void SetCellBack(int x, int y, int bg) { PutAttr(x, y, static_cast<uint8_t>((GetAttr(x, y) & 0x8F) + 16 * bg)); }

uint8_t GetChar(int x, int y) { return CellChar(*ScreenCellPtr(x, y)); }
uint8_t GetAttr(int x, int y) { return CellAttr(*ScreenCellPtr(x, y)); }
// Only bits 4 to 6, so bit 7 is not read as part of the background.
int GetBack(int x, int y) { return (GetAttr(x, y) >> 4) & 7; }
Cell GetCell(int x, int y) { return *ScreenCellPtr(x, y); }

void PutText(int x, int y, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) PutChar(x + static_cast<int>(i), y, static_cast<uint8_t>(text[i]));
}

// Stops after lastColumn and returns the column after the last cell written, so calls can be
// chained along a row.
int PutTextAt(int x, int y, std::string_view text, uint8_t attr, int lastColumn) {
  for (char c : text) {
    if (x > lastColumn) break;
    PutCell(x++, y, MakeCell(static_cast<uint8_t>(c), attr));
  }
  return x;
}

// Only the colours change; the characters stay.
void HighlightRun(int x, int y, int count, bool highlighted) {
  const BarColorSet& b = gScreenAccess.BarColors;
  for (int i = 0; i < count; ++i) {
    if (highlighted)
      PutColors(x + i, y, b.barFore, b.barBack);
    else
      PutColors(x + i, y, b.plainFore, b.plainBack);
  }
}

void SetTextColors(int fg, int bg) { SetTextAttr(static_cast<uint8_t>(fg + 16 * bg)); }

// Start line in the high byte, end line in the low byte: 6 and 7 give 0x0607.
void SetCursorShape(int start, int end) { gBios.cursorShape = static_cast<uint16_t>(((start & 0xFF) << 8) | (end & 0xFF)); }

uint16_t GetCursorShape() { return gBios.cursorShape; }

// Off is the shape 0x26, 7; on restores the normal lines chosen at start-up.
void ShowCursor(bool on) {
  if (on)
    SetCursorShape(gScreenAccess.NormalCursorStart, gScreenAccess.NormalCursorEnd);
  else
    SetCursorShape(0x26, 7);
}

void RestoreCursor() { SetCursorShape(gScreenAccess.NormalCursorStart, gScreenAccess.NormalCursorEnd); }

int CursorX() { return gConsole.cursorX; }
int CursorY() { return gConsole.cursorY; }

// Only the stored position changes; nothing is drawn.
void SetCursorPos(int x, int y) {
  gConsole.cursorX = x;
  gConsole.cursorY = y;
}
