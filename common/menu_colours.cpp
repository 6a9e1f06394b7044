/*
 * Holds the menu colour table: ResetMenuColours restores its fixed starting values, and
 * TakeMenuColoursFromSettings overwrites them with the four menu settings.
 */
#include "common/menu_colours.h"

#include "common/editor_state.h"

MenuColourTable gMenuColours;

void ResetMenuColours() { gMenuColours = MenuColourTable{}; }

void TakeMenuColoursFromSettings() {
  gMenuColours.barFore = gEditor.MENUFG;
  gMenuColours.barBack = gEditor.MENUBG;
  gMenuColours.titleFore = gEditor.MENUHIFG;
  gMenuColours.titleBack = gEditor.MENUHIBG;
}
