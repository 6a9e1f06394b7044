// The block's ways to and from disk: the block file and saving the block as
// picture files.
#pragma once
#include "editor/core/last_block.h"

// Writes the block to TXQ.BLK; a failure is told on the status row.
void WriteBlockCommand(const BlockRect& r);
// Reads TXQ.BLK into a floating block at column 1 of the first row; a file
// that cannot be used is told and nothing changes.
void ReadBlockCommand();
// "save AAA": the block as ANSI, ASCII and/or Avatar files.
void SaveBlockAs(const BlockRect& r);
