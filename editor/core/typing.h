// The typing primitives of the editing loop. They work on the screen cells
// of the viewport, which are the working copy of the visible page lines;
// the line operations store the view into the page, change the page and
// show it again.
#pragma once
#include <array>
#include <cstdint>

#include "platform/screen_memory.h"

struct TypingState {
  std::array<Cell, kScreenCols> DeletedLine{};  // the line DeleteLine removed last
  bool hasDeletedLine = false;
};

extern TypingState gTyping;

void ResetTyping();

void TypeChar(uint8_t ch);
void InsertCell();
void DeleteCell();
void InsertLine();
void DeleteLine();
void UndeleteLine();
void SplitLine();
void NextWord();
void PrevWord();
// A frame in the line style of the current character set (1..4, else double).
void DrawBox(int x1, int y1, int x2, int y2);
// The cell under the cursor as the key loops show it while they wait, when
// INVERTUNDERCURSOR is on: its intensity toggled, unless it is a space or
// the foreground would then equal the background.
Cell InvertedCursorCell(Cell under);
// The tab stop (columns 1, t + 1, 2t + 1, ...) before column x for the tab
// size t; 0 when there is none.
int PreviousTabStop(int x, int tabSize);
// MoveCursor right with scrolling, as after every typed character.
void CursorRight();
