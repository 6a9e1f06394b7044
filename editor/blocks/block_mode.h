// The block menu (Alt-K): mark a block, pick one of eighteen commands from
// the list beside the picture, and, with BLOCKMENURETURN on, come back to
// the list with the same block until Space or Esc.
#pragma once

struct BlockMenuState {
  int listRow = 1;  // the row of the list chosen last
  // The cursor when the menu was opened; the commands work on the block
  // marked last (gBlocks.LastBlock).
  int startX = 1, startY = 1;
};

extern BlockMenuState gBlockMenu;

void ResetBlockMenu();

void BlockMode();
// The block menu and the commands of its list in the command table.
void RegisterBlockCommands();
