/*
 * Runs block mode: the user marks a block, then a loop shows the command list and runs the chosen
 * row's command through the command table. The loop ends on Esc or Space, after the font command,
 * or after one command when BLOCKMENURETURN is off. gBlockMenu keeps the starting cursor and the
 * list row between rounds and commands. Each round saves the viewport in slot 4 and the list in
 * slot 6, and closes both after the command. One undo copy is taken on entry, so Esc in the list
 * undoes the whole session.
 */
#include "editor/blocks/block_mode.h"

#include <iterator>
#include <string_view>

#include "editor/blocks/block_commands.h"
#include "editor/blocks/block_disk.h"
#include "editor/blocks/block_status.h"
#include "editor/blocks/fill_cells.h"
#include "editor/blocks/mark_block.h"
#include "editor/blocks/move_copy_block.h"
#include "editor/blocks/region_mask.h"
#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "editor/core/grid_chooser.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/page_store.h"
#include "editor/core/screen_commands.h"
#include "editor/core/status_line.h"
#include "platform/console.h"
#include "platform/key_codes.h"

BlockMenuState gBlockMenu;

// Puts every field of the menu state back to its default.
void ResetBlockMenu() { gBlockMenu = BlockMenuState{}; }

namespace {

// The list's 18 rows; a row's code in kCodes and its command in kRowCommands share its index.
constexpr std::string_view kItems[] = {
    " Move",          " Copy",  " Delete",  " Scroll",     " Write",      " save AAA", " Blend", " Exchange attr",
    " eXchange char", " Fill",  " Adjust",  " mIrror",     " Up/lo case", " iNtensity", " bOx",  " sHade",
    " fonT",          " View screen",
};
// One code per row; byte 1 gives "save AAA" no letter.
constexpr std::string_view kCodes = "MCDSW\x01"
                                    "BEXFAIUNOHTV";

constexpr int kListLeft = 2, kListTop = 3, kListRight = 20, kListBottom = 22;

// Blanks out the rows of the commands not offered for a shaped block:
// Scroll, Write, Fill and Adjust (Write and Fill work all the same when
// chosen).
void HideShapedRows() {
  // List row i is drawn on screen row kListTop + 1 + i, so rows 4, 5, 10 and 11 hold Scroll,
  // Write, Fill and Adjust. Only the first 10 columns are blanked, which covers each of those
  // labels.
  if (!ShapedBlock()) return;
  const uint8_t plain = SubmenuTextAttr();
  for (int row : {4, 5, 10, 11})
    for (int x = kListLeft + 1; x <= kListLeft + 10; ++x) PutCell(x, kListTop + row, MakeCell(' ', plain));
}

int ChooseFromList() {
  SaveRect(6, kListLeft, kListTop, kListRight, kListBottom);
  SetTextColors(gEditor.SUBMENUFG, gEditor.SUBMENUBG);
  DrawFrameWindow(kListLeft, kListTop, kListRight, kListBottom);
  FullWindow();
  ShowCursor(false);
  const uint8_t plain = SubmenuTextAttr();
  for (int i = 0; i < 18; ++i)
    for (int x = kListLeft + 1; x < kListRight; ++x) {
      const size_t at = static_cast<size_t>(x - kListLeft - 1);
      const std::string_view item = kItems[i];
      // Each label is padded with spaces to the inner width of the frame.
      PutCell(x, kListTop + 1 + i, MakeCell(at < item.size() ? static_cast<uint8_t>(item[at]) : ' ', plain));
    }
  HideShapedRows();
  GridLayout layout;
  layout.x1 = kListLeft + 1;
  layout.y1 = kListTop + 1;
  layout.x2 = kListRight - 1;
  layout.y2 = kListBottom - 1;
  layout.exitChars = "\r\x1b ";
  // F1 and Alt-H: the help topic of the list, which goes on afterwards.
  static constexpr char kHelpKeys[] = {static_cast<char>(scan::F1), static_cast<char>(scan::AltH)};
  layout.exitScans = std::string_view(kHelpKeys, sizeof kHelpKeys);
  layout.hotkeys = kCodes;
  layout.hotkeyMode = true;
  UseSubmenuColours(layout);
  // The column stays 1. The row comes from gBlockMenu, so the list opens on the row chosen last.
  int column = 1;
  for (;;) {
    const int key = GridChooser(layout, column, gBlockMenu.listRow);
    // The help keys show help and the list is offered again; any other key is returned.
    if (key != 256 + scan::F1 && key != 256 + scan::AltH) return key;
    RunCommand(CommandId::Help, ArgText("BlockCommands"));
  }
}

// The commands of the rows, in the order of kItems.
constexpr CommandId kRowCommands[] = {
    CommandId::BlockMove,         CommandId::BlockCopy,   CommandId::BlockDelete,     CommandId::BlockScroll,
    CommandId::BlockWrite,        CommandId::BlockSaveAs, CommandId::BlendBlock,      CommandId::BlockExchangeAttr,
    CommandId::BlockExchangeChar, CommandId::BlockFill,   CommandId::BlockAdjust,     CommandId::BlockMirror,
    CommandId::BlockCase,         CommandId::BlockIntensity, CommandId::BlockBox,     CommandId::BlockShade,
    CommandId::FontFromBlock,     CommandId::BlockViewScreen,
};
static_assert(std::size(kRowCommands) == std::size(kItems) && std::size(kItems) == kCodes.size());

// The block commands that show an option popup beside the list first.
bool AsksBesideTheList(char code) { return std::string_view("ABFHINU").find(code) != std::string_view::npos; }

// --- The commands of the list: the block is the one marked last ---

template <void (*Fn)(const BlockRect&)>
bool OnBlock() {
  // Each command works on a copy of the last marked block.
  const BlockRect r = gBlocks.LastBlock;
  Fn(r);
  return true;
}

bool DeleteMarked() {
  DeleteBlock(gBlocks.LastBlock);
  ++gPages.Changes;
  return true;
}

// A shaped block does not scroll.
bool ScrollMarked() {
  // Returning false reports that nothing ran.
  if (ShapedBlock()) return false;
  const BlockRect r = gBlocks.LastBlock;
  ScrollMode(r.left, r.top, r.right, r.bottom);
  return true;
}

bool ExchangeAttrMarked() {
  const BlockRect r = gBlocks.LastBlock;
  ExchangeAttrBlock(r, gBlockMenu.startX, gBlockMenu.startY);
  return true;
}

bool ExchangeCharMarked() {
  const BlockRect r = gBlocks.LastBlock;
  ExchangeChar(r.left, r.right, LineOfRow(r.top), LineOfRow(r.bottom), true);
  return true;
}

bool RunBlockMode() {
  BlockMode();
  return true;
}

}  // namespace

void BlockMode() {
  const Viewport& v = View();
  const int startX = CursorX(), startY = CursorY();
  gBlockMenu.startX = startX;
  gBlockMenu.startY = startY;
  const int page = gPages.CurrentPage;
  // One undo copy for the whole session, restored when the list is left with Esc.
  SaveUndo(page, false);
  gBlockMenu.listRow = 1;
  bool first = true;
  for (;;) {
    // Each round saves the viewport before it is highlighted, so CloseBlockList can restore it
    // without the highlight.
    SaveRect(4, 1, v.FirstRow, 80, v.StatusRow);
    if (first) {
      BlockRect r;
      // Only the first round marks a block. Esc there leaves block mode, and 'R' reads the block
      // file instead.
      const int result = MarkBlock(r, MarkOptions{true, true, true});
      gPages.undoLastBlock = gBlocks.LastBlock;
      if (result == 27) {
        RestoreRect(4, false, false);
        FreeRegion();
        break;
      }
      if (result == 'R') {
        ReadBlockCommand();
        break;
      }
      first = false;
    } else {
      const BlockRect& r = gBlocks.LastBlock;
      // Later rounds highlight the same block again, since closing the list after the previous
      // command restored the screen without the highlight.
      for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
          if (CellInBlock(x, y)) ToggleHighlight(x, y);
    }
    ClearStatusRow();
    WriteBlockStatus(1, "Choose command from the list. Esc aborts. Space quits");
    const int key = ChooseFromList();
    FullWindow();
    SetCursorPos(startX, startY);
    SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
    ShowCursor(true);
    // Space keeps the changes; Esc also undoes them.
    if (key == 27 || key == ' ') {
      CloseBlockList();
      if (key == 27) Undo(page);
      FreeRegion();
      break;
    }
    // listRow is 1-based: row 1 is kItems[0], Move.
    const size_t row = static_cast<size_t>(gBlockMenu.listRow - 1);
    const char code = kCodes[row];
    if (!AsksBesideTheList(code)) CloseBlockList();
    // The background is taken before every command, and cleared after it.
    TakeBlockBackground();
    RunCommand(kRowCommands[row]);
    // Whatever a command left of the list and the highlight goes now.
    CloseBlockList();
    gFloating.BlockBackground.clear();
    // The font command always ends block mode; with BLOCKMENURETURN off, every command does.
    if (!gEditor.BLOCKMENURETURN || code == 'T') {
      FreeRegion();
      break;
    }
  }
  SetCursorPos(startX, startY);
}

void RegisterBlockCommands() {
  RegisterCommands({
      {CommandId::BlockMenu, NoArg<RunBlockMode>, "block commands"},
      {CommandId::BlockMove, NoArg<OnBlock<MoveBlock>>, "block: move"},
      {CommandId::BlockCopy, NoArg<OnBlock<CopyBlock>>, "block: copy"},
      {CommandId::BlockDelete, NoArg<DeleteMarked>, "block: delete"},
      {CommandId::BlockScroll, NoArg<ScrollMarked>, "block: scroll"},
      {CommandId::BlockWrite, NoArg<OnBlock<WriteBlockCommand>>, "block: write to the block file"},
      {CommandId::BlockSaveAs, NoArg<OnBlock<SaveBlockAs>>, "block: save as a picture"},
      {CommandId::BlockExchangeAttr, NoArg<ExchangeAttrMarked>, "block: exchange an attribute"},
      {CommandId::BlockExchangeChar, NoArg<ExchangeCharMarked>, "block: exchange a character"},
      {CommandId::BlockFill, NoArg<OnBlock<FillBlock>>, "block: fill"},
      {CommandId::BlockAdjust, NoArg<OnBlock<AdjustBlock>>, "block: adjust"},
      {CommandId::BlockMirror, NoArg<OnBlock<MirrorBlockCommand>>, "block: mirror"},
      {CommandId::BlockCase, NoArg<OnBlock<CaseBlock>>, "block: upper or lower case"},
      {CommandId::BlockIntensity, NoArg<OnBlock<IntensityBlock>>, "block: intensity"},
      {CommandId::BlockBox, NoArg<OnBlock<BoxBlock>>, "block: box"},
      {CommandId::BlockShade, NoArg<OnBlock<ShadeBlockCommand>>, "block: shade"},
      {CommandId::BlockViewScreen, NoArg<ViewScreen>, "block: view the screen"},
  });
}
