/*
 * The program's single block state, which ResetBlocks returns to its default values.
 */
#include "blocks/block_state.h"

BlockState gBlocks;

void ResetBlocks() { gBlocks = BlockState{}; }
