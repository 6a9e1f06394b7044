/*
 * Applies fill modes to cells. FillCell computes one cell's new value. FillCells asks for a mode
 * when given 0, optionally saves undo, then rewrites every cell of the rectangle, or only those in
 * the block region. DeleteBlock blanks the block's cells.
 */
#include "editor/blocks/fill_cells.h"

#include "editor/blocks/region_mask.h"
#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"

Cell FillCell(Cell cell, uint8_t mode, uint8_t fillChar, uint8_t fillAttr) {
  uint8_t ch = CellChar(cell), attr = CellAttr(cell);
  if (mode == 'C' || mode == 'B') ch = fillChar;
  if (mode == 'A' || mode == 'B') attr = fillAttr;
  // 'F' keeps the old background bits (0x70) and takes foreground and blink (0x8F) from fillAttr;
  // 'K' does the opposite. E.g. attr 0x1E with fillAttr 0x4C gives 0x1C under 'F' and 0x4E under
  // 'K'.
  if (mode == 'F') attr = static_cast<uint8_t>((attr & 0x70) | (fillAttr & 0x8F));
  if (mode == 'K') attr = static_cast<uint8_t>((attr & 0x8F) | (fillAttr & 0x70));
  return MakeCell(ch, attr);
}

bool FillCells(const BlockRect& rect, uint8_t& mode, uint8_t& fillChar, uint8_t fillAttr, bool useRegion,
               bool saveUndo) {
  if (mode == 0) {
    // The screen-fill prompt gives its answer in the argument.
    CommandArg answer;
    if (RunCommand(CommandId::FillScreenPrompt, answer)) {
      mode = static_cast<uint8_t>(answer.number);
      fillChar = answer.character;
    }
    // A prompt command that fails leaves mode 0, so it ends here just as Esc does, with nothing
    // saved or changed.
    if (mode == 0 || mode == 27) {
      mode = 0;
      fillChar = 0;
      return false;
    }
  }
  if (saveUndo) SaveUndo(gPages.CurrentPage, false);
  for (int y = rect.top; y <= rect.bottom; ++y)
    for (int x = rect.left; x <= rect.right; ++x)
      if (!useRegion || CellInBlock(x, y)) PutCell(x, y, FillCell(GetCell(x, y), mode, fillChar, fillAttr));
  mode = 0;
  fillChar = 0;
  ++gPages.Changes;
  return true;
}

void DeleteBlock(const BlockRect& rect) {
  const Cell blank = BlankCell();
  for (int y = rect.top; y <= rect.bottom; ++y)
    for (int x = rect.left; x <= rect.right; ++x)
      if (CellInBlock(x, y)) PutCell(x, y, blank);
}
