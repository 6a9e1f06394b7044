#include "blocks/block_state.h"

BlockState gBlocks;
