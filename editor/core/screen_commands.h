// The commands that work on the screen as a whole: adjusting the cursor
// line, scrolling the view, the tab size, clearing the page, the ruler and
// the solid spaces (character 255, shown as a blank).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/cell.h"

constexpr uint8_t kSolidSpace = 255;

// The ruler's lines over the screen it was started on.
struct RulerView {
  std::vector<Cell> saved;  // the whole screen as it was
  int c = 1, r = 2;
  bool under = false;  // the marks only over the empty page
};

// What the scroll mode and the ruler work on while they run.
struct ScrollRulerState {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the scroll mode's rectangle
  RulerView ruler;
};

extern ScrollRulerState gScrollRuler;

void ResetScrollRuler();

// Moves the non-blank part of columns a..b of the cursor row to the right
// ('R'), the left ('L') or the centre ('C'); blank ends only, inner blanks
// stay. A blank cell is a space on the page background (any foreground).
void AdjustRow(char mode, int a, int b);
// Rotates the rectangle's cells one place towards the arrow key's side
// (scan code); what leaves one edge comes in at the opposite one.
void ScrollRect(uint8_t scanCode, int x1, int y1, int x2, int y2);
// The scroll mode on a rectangle: arrow keys rotate it, Enter keeps, Esc
// takes every step back.
void ScrollMode(int x1, int y1, int x2, int y2);
void TabSizeDialog();
// Asks, then empties the current page (undoable).
bool ClearScreenCommand();
void Ruler();
void ShowSolidSpaces();
// Every solid space of the current page becomes a space; interactive: with
// the messages and a key to end (from the menu), else silent (before a save).
void RemoveSolidSpaces(bool interactive);

void RegisterScreenCommands();
