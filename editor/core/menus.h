// The menu bar and its pull-down menus. A menu item names a command of the
// command table (run at once or after the menus have closed) or hands the
// equivalent key back to the editing loop through the pending command
// queue, so an item and its shortcut do the same thing.
#pragma once

// title 0: open the bar at the title used last and wait; otherwise open that
// title (1 = FILE .. 8 = HELP) at once, and when item is not 0 select that
// item at once (F3 = FILE/Load, Alt-F3 = FILE/Pick).
void RunMenus(int title, int item);
