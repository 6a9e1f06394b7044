/*
 * Holds the one program-wide block record; ResetBlocks restores its defaults.
 */
#include "editor/core/last_block.h"

BlockState gBlocks;

void ResetBlocks() { gBlocks = BlockState{}; }
