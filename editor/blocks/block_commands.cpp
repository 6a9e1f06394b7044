/*
 * Runs the commands of the block list, each on the marked rectangle and, where it asks for one,
 * the region mask. The commands with an option popup draw it while the list (slot 6) and the
 * highlight (slot 4) are still on the screen. Each then calls CloseBlockList before it changes
 * cells, and a popup choice of 0 means the user cancelled. Most commands add one to gPages.Changes
 * once they have run. Exchange attr lets the user walk to a cell that flickers in random colours,
 * then hands the block's page lines to ExchangeAttr together with the region test.
 */
#include "editor/blocks/block_commands.h"

#include "editor/blocks/block_edits.h"
#include "editor/blocks/block_status.h"
#include "editor/blocks/fill_cells.h"
#include "editor/blocks/move_copy_block.h"
#include "editor/blocks/option_popup.h"
#include "editor/blocks/region_mask.h"
#include "editor/core/ascii_chart.h"
#include "editor/core/colour_chooser.h"
#include "editor/core/colour_commands.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/key_table.h"
#include "editor/core/key_wait.h"
#include "editor/core/page_store.h"
#include "editor/core/screen_commands.h"
#include "editor/core/status_line.h"
#include "editor/core/typing.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

// Slot 6 is restored before slot 4, the reverse of the order BlockMode saves them in, so the
// screen underneath comes back last. The used checks skip a slot that a command has already
// restored.
void CloseBlockList() {
  if (gScreenSlots.slots[6].used) RestoreRect(6, false, false);
  if (gScreenSlots.slots[4].used) RestoreRect(4, false, false);
}

// A rectangle whose mask is full counts as plain, not shaped.
bool ShapedBlock() { return RegionExists() && !gRegion.mask.RegionFull; }

// The block's cells go into slot 4 before DeleteBlock clears them. The background is taken after
// the delete, so moving the block leaves the emptied cells behind it.
void MoveBlock(const BlockRect& r) {
  SaveRect(4, r.left, r.top, r.right, r.bottom);
  SaveRect(6, 1, 1, 80, View().StatusRow);
  DeleteBlock(r);
  TakeBlockBackground();
  RestoreRect(4, true, false);
  MoveCopyBlock(false);
}

// The background is taken while the block is still in place, so the original stays where it was
// when the copy moves.
void CopyBlock(const BlockRect& r) {
  TakeBlockBackground();
  SaveRect(6, 1, 1, 80, View().StatusRow);
  SaveRect(4, r.left, r.top, r.right, r.bottom);
  MoveCopyBlock(false);
}

void FillBlock(const BlockRect& r) {
  const int choice = OptionPopup(17, 11, 32, 17, {" Attribute", " Character", " Both above", " Foreground ", " bacKground "},
                                 "ACBFK");
  if (choice == 0) return;
  // The choice is 1-based: choice 4 gives "ACBFK"[3], which is 'F'.
  uint8_t mode = static_cast<uint8_t>("ACBFK"[choice - 1]);
  uint8_t ch = 0;
  // A cancelled chart returns with the list still open; BlockMode closes it after every command
  // anyway.
  if ((mode == 'C' || mode == 'B') && !AsciiChart(ch, false)) return;
  CloseBlockList();
  // Both colours start as the current ones. A and B choose both, F only the foreground and K only
  // the background, while C leaves chosen true.
  uint8_t fg = gEditor.CURRENTFG, bg = gEditor.CURRENTBG;
  bool chosen = true;
  if (mode == 'A' || mode == 'B') chosen = ColorChooser(fg, bg);
  if (mode == 'F') chosen = ChooseColor('F', fg);
  if (mode == 'K') chosen = ChooseColor('B', bg);
  if (!chosen) return;
  // The attribute is packed as 16 × background + foreground: background 1 and foreground 14 give
  // 30.
  FillCells(r, mode, ch, static_cast<uint8_t>(16 * bg + fg), true, false);
}

void AdjustBlock(const BlockRect& r) {
  const int choice = OptionPopup(17, 12, 32, 16, {" Left", " Right", " Center"}, "LRC");
  CloseBlockList();
  // The popup is closed first; a shaped block then gets no adjustment.
  if (choice == 0 || ShapedBlock()) return;
  const int cx = CursorX(), cy = CursorY();
  // AdjustRow works on the cursor's row, so the cursor is put on each row of the block in turn and
  // afterwards restored.
  for (int y = r.top; y <= r.bottom; ++y) {
    SetCursorPos(r.left, y);
    AdjustRow("LRC"[choice - 1], r.left, r.right);  // counts its change
  }
  SetCursorPos(cx, cy);
}

void MirrorBlockCommand(const BlockRect& r) {
  const int choice = OptionPopup(17, 13, 32, 17, {" Vertical", " Horizontal", " 180\xF8"}, "VH1");
  CloseBlockList();
  if (choice == 0 || ShapedBlock()) return;
  // Choice 1 is vertical, 2 horizontal and 3 the half turn.
  MirrorBlock(r, choice == 1 ? MirrorKind::Vertical : choice == 2 ? MirrorKind::Horizontal : MirrorKind::Turn180);
}

void CaseBlock(const BlockRect& r) {
  const int choice = OptionPopup(17, 14, 32, 18, {" Uppercase", " Lowercase", " Invertcase"}, "ULI");
  CloseBlockList();
  if (choice == 0) return;
  ChangeBlockCase(r, "ULI"[choice - 1]);
  // The change is counted even when no letter in the block changed case.
  ++gPages.Changes;
}

void IntensityBlock(const BlockRect& r) {
  const int choice = OptionPopup(17, 15, 32, 18, {" Hi intensity", " Lo intensity"}, "HL");
  CloseBlockList();
  if (choice == 0) return;
  // Choice 1 (Hi) sets the intensity bit; choice 2 clears it.
  SetBlockIntensity(r, choice == 1);
  ++gPages.Changes;
}

void BoxBlock(const BlockRect& r) {
  uint8_t fg = gEditor.CURRENTFG, bg = gEditor.CURRENTBG;
  if (!ColorChooser(fg, bg)) return;
  // The chosen colours are only used while the box is drawn; the current colours come back right
  // after.
  SetTextColors(fg, bg);
  DrawBox(r.left, r.top, r.right, r.bottom);
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  ++gPages.Changes;
}

void ShadeBlockCommand(const BlockRect& r) {
  const int choice = OptionPopup(17, 17, 32, 20, {" Right+down", " Left+down"}, "RL");
  CloseBlockList();
  if (choice == 0) return;
  // The shadow colours start as foreground 8 on background 0, which is attribute 8.
  uint8_t fg = 8, bg = 0;
  if (!ColorChooser(fg, bg)) return;
  // Right+down shifts the shadow by +2 columns and Left+down by −2. A change is counted only when
  // ShadeBlock reports the plain rectangle drawn.
  if (ShadeBlock(r, choice == 1 ? 2 : -2, static_cast<uint8_t>(16 * bg + fg))) ++gPages.Changes;
}

namespace {

// Picking the attribute's cell: its keys are its own.
constexpr KeyTable kPickCellKeys{"", {}};

// The region test of a page cell, on its own screen row.
bool PageCellInBlock(int x, int line) { return CellInBlock(x, line - Current().Top + View().FirstRow); }

// How long the pick cell of Exchange attr keeps one colour.
constexpr int kFlickerMs = 100;

// A random attribute 1..127 in which the character still shows: never a
// foreground on the same background.
uint8_t FlickerAttr() {
  // The attribute is below 128, so a >> 4 is the background 0..7. A value such as 0x11 has the
  // same foreground and background and is drawn again; 0x1E is kept.
  for (;;) {
    const uint8_t a = static_cast<uint8_t>(1 + RandomInt(127));
    if ((a & 0x0F) != (a >> 4)) return a;
  }
}

}  // namespace

// Picks the attribute to replace by moving the cursor, starting at the cursor position BlockMode
// started from, then hands the block's page lines to ExchangeAttr.
void ExchangeAttrBlock(const BlockRect& r, int startX, int startY) {
  const Viewport& v = View();
  ClearStatusRow();
  WriteBlockStatus(1, "EXCHANGEATTR - Move to the attribute to replace, and press return");
  SetCursorPos(startX, startY);
  int key = 0;
  for (;;) {
    const int x = CursorX(), y = CursorY();
    const uint8_t attr = GetAttr(x, y);
    // The cell flickers in random colours while the user decides.
    while (!KeyWaiting()) {
      PutAttr(x, y, FlickerAttr());
      IdleWait(kFlickerMs);
    }
    key = WaitForModeKey(kPickCellKeys);
    // The real attribute is put back before the key is handled, so the cell is never left in a
    // flicker colour.
    PutAttr(x, y, attr);
    // Return confirms the cell and Esc gives up. Other keys below 256 are ignored; extended keys
    // come as 256 plus the scan code.
    if (key == 13 || key == 27) break;
    if (key < 256) continue;
    const uint8_t code = static_cast<uint8_t>(key - 256);
    if (code == scan::Up || code == scan::Down || code == scan::Left || code == scan::Right) MoveCursor(code, false);
    // Home and End jump to column 1 or 80 of the same row; PgUp and PgDn jump to the first or last
    // viewport row of the same column.
    if (code == scan::Home || code == scan::End) SetCursorPos(code == scan::Home ? 1 : 80, y);
    if (code == scan::PgUp || code == scan::PgDn) SetCursorPos(x, code == scan::PgUp ? v.FirstRow : v.LastRow);
  }
  if (key == 13) {
    ClearStatusRow();
    WriteBlockStatus(1, "EXCHANGEATTR - Choose the attribute to replace it with");
    // The screen rows become page lines here, and PageCellInBlock turns each line back into its
    // screen row for the mask test.
    ExchangeAttr(r.left, LineOfRow(r.top), r.right, LineOfRow(r.bottom), PageCellInBlock);
  }
  SetCursorPos(startX, startY);
}

void ExchangeChar(int x1, int x2, int l1, int l2, bool useRegion) {
  const int page = gPages.CurrentPage;
  // The undo copy is taken before either character is chosen, so it is there even when a chart is
  // cancelled.
  SaveUndo(page, false);
  uint8_t from = 0, to = 0;
  if (!AsciiChart(from, false) || !AsciiChart(to, false)) return;
  // One change is counted for the whole exchange, however many cells match.
  ++gPages.Changes;
  for (int line = l1; line <= l2; ++line)
    for (int x = x1; x <= x2; ++x) {
      if (useRegion && !PageCellInBlock(x, line)) continue;
      const Cell c = GetPageCell(x, line, page);
      // Only the character is replaced; each cell keeps its own attribute.
      if (CellChar(c) == from) PutPageCell(x, line, page, MakeCell(to, CellAttr(c)));
    }
  // The cells were changed on the page, not on the screen, so the page is redrawn.
  ShowPage(page);
}

void ViewScreen() {
  const int cx = CursorX(), cy = CursorY();
  ClearStatusRow();
  PromptAndWait("Press any key to return to blockcommands.");
  SetCursorPos(cx, cy);
}
