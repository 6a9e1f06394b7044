// Stands in for the pull-down menus until they exist: F10, F3, Alt-F3 and the
// menu shortcut reach here and nothing happens.
#include "core/menus.h"

void RunMenus(int, int) {}
