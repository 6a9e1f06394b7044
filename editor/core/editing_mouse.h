// The mouse in the editing loop and in the modes that work on the page.
#pragma once

// The cell a mouse action points at inside the view: x 1..80, y one of the
// view's rows. False (nothing changed) when it lies outside.
bool MouseInView(int x, int y);
// The menu title under a column of the top row, 0 for none.
int MenuTitleAt(int x);
// Registers the mouse commands of the editing loop and the display fit.
void RegisterEditingMouseCommands();
