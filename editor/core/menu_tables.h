// The menus' fixed data: the eight pull-downs of the bar and the two
// submenus, each item with the text it shows and what it does.
#pragma once
#include "editor/core/menu_bar.h"
#include "editor/core/menu_pulldown.h"

// The pull-downs of titles 1..8 (index 0 = FILE).
extern const PullDownMenu kMenus[kMenuTitleCount];
extern const PullDownMenu kLoadModeMenu;
extern const PullDownMenu kScreenSizeMenu;
