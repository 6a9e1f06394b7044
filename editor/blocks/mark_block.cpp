/*
 * Marks a block on the viewport. MarkBlock saves the viewport in slot 6, shows its prompt and
 * loops on keys. It moves the cursor, sets the begin corner and keeps the highlight in step until
 * a key sets a result. It then restores the picture, orders the corners, allocates a filled region
 * when the options call for one, and stores the rectangle as LastBlock except after Esc.
 */
#include "editor/blocks/mark_block.h"

#include <algorithm>
#include <string>
#include <utility>

#include "editor/blocks/block_status.h"
#include "editor/blocks/region_mask.h"
#include "editor/blocks/shape_marking.h"
#include "editor/core/command_table.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/key_table.h"
#include "editor/core/key_wait.h"
#include "editor/core/page_store.h"
#include "editor/core/status_line.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

void ToggleRect(int x1, int y1, int x2, int y2) {
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) ToggleHighlight(x, y);
}

namespace {

// Marking has help of its own; its keys are its own business.
constexpr KeyTable kMarkBlockKeys{"MarkBlock", {}, true};


void WriteMarkPrompt(const MarkOptions& o) {
  std::string text = "MARK BLOCK - Begin End";
  if (o.allowRead) text += " Read from disk";
  // Left 0 in LastBlock means no rectangle was marked before, so Lastblock is not offered.
  if (o.allowLast && gBlocks.LastBlock.left != 0) text += " Lastblock";
  if (o.allowShapes) text += " Circle Polygon";
  text += "  ESC";
  WriteBlockStatus(12, text);
  // Column 22 lies past the capitals of "MARK BLOCK" written from column 12; e.g. the B of Begin,
  // at column 25, is coloured.
  MarkCommandLetters(22);
}

struct Marking {
  int bx = 0, by = 0;  // the begin corner
  bool begun = false;
};

// Brings the highlight up to date after the cursor moved from (ox, oy) by
// one step: the column or row farther from the begin corner is toggled
// between the begin corner and the cursor.
void FollowCursor(const Marking& m, int ox, int oy) {
  const int nx = CursorX(), ny = CursorY();
  if (nx != ox) {
    // E.g. begin corner (5, 3) and cursor moving from x 7 to 8: column 8 is farther and is toggled
    // on for rows 3 to the cursor row. Moving back from 8 to 7 toggles column 8 off again.
    const int c = std::abs(nx - m.bx) > std::abs(ox - m.bx) ? nx : ox;
    if (c != m.bx) ToggleRect(c, m.by, c, ny);
  }
  if (ny != oy) {
    const int r = std::abs(ny - m.by) > std::abs(oy - m.by) ? ny : oy;
    if (r != m.by) ToggleRect(m.bx, r, nx, r);
  }
}

}  // namespace

int MarkBlock(BlockRect& rect, const MarkOptions& options) {
  const Viewport& v = View();
  SaveRect(6, 1, v.FirstRow, 80, v.LastRow);
  rect.right = CursorX();
  rect.bottom = CursorY();
  BlockRect& last = gBlocks.LastBlock;
  // A LastBlock that reaches below the current viewport is forgotten, so L cannot bring it back.
  if (last.top > v.LastRow || last.bottom > v.LastRow) last.left = 0;
  WriteMarkPrompt(options);
  Marking m;
  int result = 0;
  while (result == 0) {
    ShowPosition();
    const int ox = CursorX(), oy = CursorY();
    const int key = WaitForModeKey(kMarkBlockKeys);
    bool jumped = false;  // a move of more than one cell: the highlight is drawn anew
    if (key == 256 + scan::Left) {
      if (ox > 1) SetCursorPos(ox - 1, oy);
    } else if (key == 256 + scan::Right) {
      if (ox < 80) SetCursorPos(ox + 1, oy);
    } else if (key == 256 + scan::Up) {
      if (oy > v.FirstRow) SetCursorPos(ox, oy - 1);
    } else if (key == 256 + scan::Down) {
      if (oy < v.LastRow) SetCursorPos(ox, oy + 1);
    } else if (key == 256 + scan::Home || key == 256 + scan::End) {
      SetCursorPos(key == 256 + scan::Home ? 1 : 80, oy);
      jumped = true;
    } else if (key == 256 + scan::PgUp || key == 256 + scan::PgDn) {
      SetCursorPos(ox, key == 256 + scan::PgUp ? v.FirstRow : v.LastRow);
      jumped = true;
    } else if (key == 'B' || (key == ' ' && !m.begun)) {
      if (m.begun) RestoreRect(6, true, false);
      m = Marking{ox, oy, true};
      ToggleHighlight(ox, oy);
      continue;
    } else if (key == 'E' || key == ' ') {
      if (m.begun) {
        rect = BlockRect{m.bx, m.by, ox, oy};
        result = 'E';
      } else {
        SoundOn(440);
        Delay(60);
        SoundOff();
      }
      continue;
    } else if (key == 'R') {
      if (options.allowRead) result = 'R';
      continue;
    } else if (key == 'L') {
      if (options.allowLast && last.left != 0) {
        RestoreRect(6, true, false);
        rect = last;
        ToggleRect(rect.left, rect.top, rect.right, rect.bottom);
        result = 'L';
      }
      continue;
    } else if (key == 'C' || key == 'P') {
      if (!options.allowShapes) continue;
      // The highlight is cleared before the shape modes draw their own; a cancelled shape ends
      // marking as Esc does.
      RestoreRect(6, false, false);
      if (key == 'C' ? CircleMode() : PolyMode()) {
        const RegionMask& mask = gRegion.mask;
        rect = BlockRect{mask.left, mask.top, mask.right, mask.bottom};
        result = key;
      } else {
        result = 27;
      }
      continue;
    } else if (key == 27) {
      result = 27;
      continue;
    } else {
      continue;
    }
    // Before a begin corner exists, moves only move the cursor.
    if (!m.begun) continue;
    if (jumped) {
      // After a jump the highlight is redrawn whole from the clean copy in slot 6, not edge by
      // edge.
      RestoreRect(6, true, false);
      ToggleRect(m.bx, m.by, CursorX(), CursorY());
    } else {
      FollowCursor(m, ox, oy);
    }
  }
  if (result != 'C' && result != 'P') RestoreRect(6, false, true);
  // Corners may be marked in any order; e.g. begin (20, 10) and end (5, 4) become columns 5..20
  // and rows 4..10.
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  if (result != 'C' && result != 'P' && result != 'R' && (options.allowLast || options.allowShapes)) {
    // After Esc too: the caller frees whatever marking leaves.
    if (!RegionExists()) {
      AllocRegion(rect.left, rect.top, rect.right, rect.bottom);
      FillRegion();
    }
  }
  if (result != 27) last = rect;
  return result;
}
