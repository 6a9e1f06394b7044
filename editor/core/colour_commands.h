// The colour commands: the current drawing colours from the palette, the
// grid or the cell under the cursor, the page fill colour, and the
// exchange of one attribute for another.
#pragma once

// CURRENTFG := the attribute under the cursor without its background
// (foreground and blink); CURRENTBG := its background.
void GetCursorColor();
// A cell's place for the exchange; nullptr: every cell of the rectangle.
using CellFilter = bool (*)(int x, int line);
// Asks the new colours with the grid; every cell of columns x1..x2, page
// lines y1..y2 (that inRegion accepts) whose whole attribute equals the one
// under the cursor gets them; characters stay. False when the grid was left
// with Esc.
bool ExchangeAttr(int x1, int y1, int x2, int y2, CellFilter inRegion = nullptr);

void RegisterColourCommands();
