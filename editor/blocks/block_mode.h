// The block menu (Alt-K): mark a block, pick one of eighteen commands from
// the list beside the picture, and, with BLOCKMENURETURN on, come back to
// the list with the same block until Space or Esc.
#pragma once

struct BlockMenuState {
  int listRow = 1;  // the row of the list chosen last
};

extern BlockMenuState gBlockMenu;

void ResetBlockMenu();

void BlockMode();
// The block menu in the command table.
void RegisterBlockCommands();
