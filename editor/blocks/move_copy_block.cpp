#include "editor/blocks/move_copy_block.h"

#include <algorithm>
#include <string_view>

#include "editor/blocks/block_status.h"
#include "editor/blocks/region_mask.h"
#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/key_table.h"
#include "editor/core/key_wait.h"
#include "editor/core/last_block.h"
#include "editor/core/page_commands.h"
#include "editor/core/page_store.h"
#include "editor/core/status_line.h"
#include "platform/key_codes.h"

FloatingBlockState gFloating;

void ResetFloatingBlock() { gFloating = FloatingBlockState{}; }

void TakeBlockBackground() { gFloating.BlockBackground.assign(gScreen.cells, gScreen.cells + kScreenMaxRows * kScreenCols); }

// The view rows only: the status row shows the block's own line, which the
// screen taken at the start (or after a jump to another page) does not.
void PutBlockBackground() {
  if (gFloating.BlockBackground.empty()) return;
  const Viewport& v = View();
  const size_t from = static_cast<size_t>(v.FirstRow - 1) * kScreenCols;
  const size_t to = static_cast<size_t>(v.LastRow) * kScreenCols;
  std::copy(gFloating.BlockBackground.begin() + from, gFloating.BlockBackground.begin() + to, gScreen.cells + from);
}

namespace {

constexpr KeyTable kMoveCopyKeys{"Move/CopyBlock", {}, true};


Cell Background(int x, int y) { return gFloating.BlockBackground[static_cast<size_t>((y - 1) * kScreenCols + x - 1)]; }

// A space on the page background; foreground and blink do not count.
bool IsBlank(Cell c) { return CellChar(c) == ' ' && ((CellAttr(c) >> 4) & 7) == gPageFill.BlankBack; }

// Whether cell n of the floating block (row by row from 0) belongs to the
// block, by the mask cell with the same number.
bool FloatingCellInBlock(int n) {
  const RegionMask& m = gRegion.mask;
  if (m.left == 0 || m.RegionFull) return true;
  return CellInBlock(m.left + n % m.Width(), m.top + n / m.Width());
}

void WriteMoveStatus() {
  const int y = View().StatusRow;
  const int cx = CursorX(), cy = CursorY();
  WriteBlockStatus(12, "BLOCKMODE -- ");
  int x = 25;
  const auto mode = [&x, y](std::string_view text, bool on) {
    for (char ch : text) PutCell(x++, y, MakeCell(static_cast<uint8_t>(ch), static_cast<uint8_t>((on ? 15 : 7) + 16 * gEditor.STATBG)));
  };
  mode(" UNDER ", gFloating.UnderMode);
  mode(" TRANSPARENT ", gFloating.TransparentMode);
  for (char ch : std::string_view("    ALT - H for help")) PutCell(x++, y, MakeCell(static_cast<uint8_t>(ch), BlockStatusAttr()));
  SetCursorPos(cx, cy);
}

}  // namespace

void DrawFloatingBlock(int left, int top, int oldLeft, int oldTop) {
  const ScreenSlot& s = gScreenSlots.slots[4];
  if (oldLeft == 0) {
    PutBlockBackground();
  } else {
    for (int y = oldTop; y < oldTop + s.h; ++y)
      for (int x = oldLeft; x < oldLeft + s.w; ++x)
        if (x < left || x >= left + s.w || y < top || y >= top + s.h) PutCell(x, y, Background(x, y));
  }
  const bool under = gFloating.UnderMode, transparent = gFloating.TransparentMode;
  for (int j = 0; j < s.h; ++j)
    for (int i = 0; i < s.w; ++i) {
      const int n = j * s.w + i, x = left + i, y = top + j;
      const Cell b = s.cells[static_cast<size_t>(n)], g = Background(x, y);
      const bool in = FloatingCellInBlock(n);
      bool showB = in;
      if (under)
        showB = in && IsBlank(g);
      else if (transparent)
        showB = in && !IsBlank(b);
      Cell shown = showB ? b : g;
      // Both modes: the block's background shows behind the picture's characters.
      if (under && transparent && in && ((CellAttr(g) >> 4) & 7) == gPageFill.BlankBack)
        shown = MakeCell(CellChar(shown), static_cast<uint8_t>((CellAttr(shown) & 0x8F) + (CellAttr(b) & 0xF0)));
      PutCell(x, y, shown);
    }
}

void MoveCopyBlock(bool fromDisk) {
  const Viewport& v = View();
  const ScreenSlot& s = gScreenSlots.slots[4];
  int left = s.x, top = s.y;
  const int w = s.w, h = s.h;
  WriteMoveStatus();
  DrawFloatingBlock(left, top, left, top);
  for (;;) {
    SetCursorPos(left, top);
    ShowPosition();
    const int key = WaitForModeKey(kMoveCopyKeys);
    const int oldLeft = left, oldTop = top;
    bool whole = false;  // the block jumped: the whole background is put back
    if (key == 256 + scan::Left) {
      if (left > 1) --left;
    } else if (key == 256 + scan::Right) {
      if (left + w - 1 < 80) ++left;
    } else if (key == 256 + scan::Up) {
      if (top > v.FirstRow) --top;
    } else if (key == 256 + scan::Down) {
      if (top + h - 1 < v.LastRow) ++top;
    } else if (key == 256 + scan::Home || key == 256 + scan::End) {
      left = key == 256 + scan::Home ? 1 : 81 - w;
      whole = true;
    } else if (key == 256 + scan::PgUp || key == 256 + scan::PgDn) {
      top = key == 256 + scan::PgUp ? v.FirstRow : v.LastRow - h + 1;
      whole = true;
    } else if (key == 13) {
      gBlocks.LastBlock = BlockRect{left, top, left + w - 1, top + h - 1};
      RestoreRect(6, false, true);
      ++gPages.Changes;
      break;
    } else if (key == 27) {
      RestoreRect(6, false, false);
      if (fromDisk) gBlocks.LastBlock = BlockRect{left, top, left + w - 1, top + h - 1};
      break;
    } else if (key == 'J') {
      PutBlockBackground();
      JumpPage(' ');
      TakeBlockBackground();
      WriteMoveStatus();
      whole = true;
    } else if (key == 'S') {
      TakeBlockBackground();  // the block as drawn now stays on the picture
      ++gPages.Changes;
    } else if (key == 'T' || key == 'U') {
      (key == 'T' ? gFloating.TransparentMode : gFloating.UnderMode) ^= true;
      WriteMoveStatus();
    }
    if (whole)
      DrawFloatingBlock(left, top, 0, 0);
    else
      DrawFloatingBlock(left, top, oldLeft, oldTop);
    // A held key must not queue up moves the block would lag behind.
    while (KeyWaiting()) ReadKey();
  }
  // The block's region now lies where it was dropped.
  RegionMask& m = gRegion.mask;
  if (m.left != 0) {
    const BlockRect& r = gBlocks.LastBlock;
    m.left = r.left;
    m.top = r.top;
    m.right = r.right;
    m.bottom = r.bottom;
  }
  RestoreRect(4, false, true);
}
