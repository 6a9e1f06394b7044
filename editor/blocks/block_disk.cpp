/*
 * Moves the block to and from disk: the block file, and picture files made from the block's page
 * lines. Writing copies the visible cells of the block and puts a blank cell wherever the region
 * mask leaves one out. Reading places the file's cells at column 1 of the first viewport row,
 * marks them as a full rectangular region and hands them to MoveCopyBlock(true) to be placed.
 * Every failure is reported on the status row and waits for a key, with the cursor left where it
 * was.
 */
#include "editor/blocks/block_disk.h"

#include <algorithm>
#include <string>

#include "editor/blocks/block_file.h"
#include "editor/blocks/move_copy_block.h"
#include "editor/blocks/region_mask.h"
#include "common/editor_state.h"
#include "common/file_info.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/page_store.h"
#include "editor/core/screen_commands.h"
#include "editor/core/status_line.h"
#include "formats/picture_formats.h"
#include "editor/files/picture_file_steps.h"
#include "editor/files/picture_saving.h"
#include "editor/files/save_options_dialog.h"

namespace {

// A message on the status row that waits for a key; the cursor stays.
void TellAndWait(const std::string& text) {
  const int cx = CursorX(), cy = CursorY();
  ClearStatusRow();
  PromptAndWait(text);
  SetCursorPos(cx, cy);
}

}  // namespace

void WriteBlockCommand(const BlockRect& r) {
  BlockCells block;
  block.width = r.right - r.left + 1;
  block.height = r.bottom - r.top + 1;
  const Cell blank = BlankCell();
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) block.cells.push_back(CellInBlock(x, y) ? GetCell(x, y) : blank);
  std::string error;
  if (!WriteBlockFile(block, &error)) TellAndWait("WRITE BLOCK - " + error + ". Press any key.");
}

void ReadBlockCommand() {
  const Viewport& v = View();
  const BlockFileResult read = ReadBlockFile();
  // Slot 4 is restored first, on failure too.
  RestoreRect(4, false, false);
  if (!read.ok) {
    TellAndWait("READ BLOCK - " + read.message + ". Press any key.");
    ShowCursor(true);
    return;
  }
  SaveRect(6, 1, 1, 80, v.StatusRow);
  TakeBlockBackground();
  const BlockCells& b = read.block;
  // Rows below the viewport are left out.
  const int rows = std::min(b.height, v.Height());
  for (int i = 0; i < rows; ++i)
    for (int x = 1; x <= b.width; ++x) PutCell(x, v.FirstRow + i, b.cells[static_cast<size_t>(i * b.width + x - 1)]);
  // Slot 4 and the region cover exactly the placed cells, so MoveCopyBlock moves the whole block
  // that was read.
  SaveRect(4, 1, v.FirstRow, b.width, v.FirstRow + rows - 1);
  ++gPages.Changes;
  AllocRegion(1, v.FirstRow, b.width, v.FirstRow + rows - 1);
  FillRegion();
  MoveCopyBlock(true);
  FreeRegion();
  gFloating.BlockBackground.clear();
}

void SaveBlockAs(const BlockRect& r) {
  // The dialog edits a copy, so the page's own file settings stay as they were.
  FileInfo copy = gPages.CurrentFile;
  copy.Name = "BLOCK";
  copy.SaveCom = false;
  copy.Animation = false;
  copy.NameUnconfirmed = true;
  if (!SaveOptionsDialog('B', copy)) return;
  if (gEditor.REMOVESOLSPACEPRESAVE) RemoveSolidSpaces(false);
  // The files are written from page lines l1..l2, so the screen is stored into the page first.
  StorePage(gPages.CurrentPage);
  const int l1 = LineOfRow(r.top), l2 = LineOfRow(r.bottom);
  // In this order, each through its row of the format table.
  const bool wanted[] = {copy.SaveAnsi, copy.SaveAscii, copy.SaveAvatar};
  const PictureFormat formats[] = {PictureFormat::Ansi, PictureFormat::Ascii, PictureFormat::Avatar};
  for (int i = 0; i < 3; ++i)
    if (wanted[i]) SavePictureFile(FormatEntry(formats[i]), r.left, l1, r.right, l2, copy);
  // A further format chosen in the dialog is saved after the three fixed ones.
  if (const PictureFormatEntry* other = OtherSaveFormat(copy)) SavePictureFile(*other, r.left, l1, r.right, l2, copy);
}
