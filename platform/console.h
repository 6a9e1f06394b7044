// The text console: a window rectangle that cursor positions are relative to,
// the cursor, the current text attribute, and text output that wraps and
// scrolls inside the window. Works on the screen memory.
#pragma once
#include <cstdint>
#include <string_view>

struct ConsoleState {
  int winLeft = 1, winTop = 1, winRight = 80, winBottom = 25;  // absolute, inclusive
  int cursorX = 1, cursorY = 1;                                // absolute
  uint8_t textAttr = 0x07;
};

extern ConsoleState gConsole;

void ResetConsole();

// Sets the window (absolute screen coordinates) and puts the cursor in its
// top left corner; an invalid rectangle is ignored.
void SetWindow(int x1, int y1, int x2, int y2);
// The whole screen of the current text mode.
void FullWindow();
// Cursor position relative to the window; a position outside it is ignored.
void GotoXY(int x, int y);
int WhereX();
int WhereY();
// Clears the window in the text attribute; cursor to (1, 1).
void ClrScr();
// Clears from the cursor to the window's right edge.
void ClrEol();
// Inserts a blank line at the cursor row; the window's last row falls off.
void InsLine();
// Deletes the cursor row; a blank line enters at the window's bottom.
void DelLine();
// Writes text at the cursor in the text attribute: CR, LF, backspace and bell
// act as on a teletype, the cursor wraps at the window's right edge and the
// window scrolls at its bottom.
void WriteStr(std::string_view text);
void WriteLn(std::string_view text = {});
void WriteChar(uint8_t ch);

uint8_t TextAttr();
void SetTextAttr(uint8_t attr);

// The fewest rows a text mode has: a terminal of 24 rows shows the
// 25-line screen one row shorter.
constexpr int kFewestTextRows = 24;
// Switches the visible rows (24..50: 25, 43 or 50 as on the PC, or as many
// as the display has), resets the window to the whole screen and clears it.
void SetTextMode(int rows);
// Fewer rows are visible from now on (the display shrank); the screen
// memory keeps what the hidden rows hold, nothing is cleared, and the
// window and cursor are kept inside the visible rows.
void HideRowsBelow(int rows);
