// The per-cell fill of a rectangle, shared by the block command Fill and the
// screen fill, and the deletion of a block.
#pragma once
#include <cstdint>

#include "editor/core/last_block.h"
#include "platform/screen_memory.h"

// Fill modes: 'A' attribute, 'C' character, 'B' both, 'F' foreground (and
// blink), 'K' background; 0 asks the screen-fill prompt first.
//
// Fills the cells of the rectangle (screen cells; those of the block only
// when useRegion) and counts one change. The caller's mode and character are
// set back to 0 afterwards. False when the prompt was cancelled.
bool FillCells(const BlockRect& rect, uint8_t& mode, uint8_t& fillChar, uint8_t fillAttr, bool useRegion,
               bool saveUndo);
// One cell's new value under a fill mode.
Cell FillCell(Cell cell, uint8_t mode, uint8_t fillChar, uint8_t fillAttr);
// Every cell of the block becomes the page's blank cell.
void DeleteBlock(const BlockRect& rect);
