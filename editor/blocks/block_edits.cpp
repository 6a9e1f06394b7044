/*
 * Changes the block's cells on the screen in place: mirroring, the shadow, letter case and
 * intensity. Case and intensity touch only the cells that CellInBlock accepts, and MirrorBlock
 * covers the whole rectangle. ShadeBlock draws a fixed outline for a plain rectangle and, for a
 * shaped block, a shadow cell for each block cell.
 */
#include "editor/blocks/block_edits.h"

#include <vector>

#include "editor/blocks/mirror_tables.h"
#include "editor/blocks/region_mask.h"
#include "common/screen_access.h"
#include "common/text_utils.h"
#include "editor/core/page_store.h"

void MirrorBlock(const BlockRect& r, MirrorKind kind) {
  // The sources are read from a copy, since the targets overwrite them.
  const std::vector<Cell> screen(gScreen.cells, gScreen.cells + kScreenMaxRows * kScreenCols);
  const auto at = [&screen](int x, int y) { return screen[static_cast<size_t>((y - 1) * kScreenCols + x - 1)]; };
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) {
      const bool flipRows = kind != MirrorKind::Horizontal, flipColumns = kind != MirrorKind::Vertical;
      // The source mirrors the position across the block: with left 10 and right 14, column 11
      // reads from column 13.
      const Cell src = at(flipColumns ? r.left + r.right - x : x, flipRows ? r.top + r.bottom - y : y);
      uint8_t ch = CellChar(src);
      // The character goes through the table of each axis that is flipped; the half turn uses
      // both.
      if (flipRows) ch = MirrorUpDown()[ch];
      if (flipColumns) ch = MirrorLeftRight()[ch];
      PutCell(x, y, MakeCell(ch, CellAttr(src)));
    }
}

bool ShadeBlock(const BlockRect& r, int d, uint8_t shadowAttr) {
  const Viewport& v = View();
  const auto shade = [shadowAttr](int x, int y) {
    if (x >= 1 && x <= 80) PutAttr(x, y, shadowAttr);
  };
  // There is no region (left 0) or a full one, so the rectangle is treated as plain.
  if (gRegion.mask.left == 0 || gRegion.mask.RegionFull) {
    // The shadow is not drawn if there is no row below the block or it would leave the screen on
    // its side.
    if (r.bottom >= v.LastRow || (d > 0 && r.right >= 80) || (d < 0 && r.left <= 1)) return false;
    // The row below is shifted by d: a block over columns 10..20 with d = 2 shades columns 12..22
    // on row bottom + 1.
    for (int x = r.left + d; x <= r.right + d; ++x) shade(x, r.bottom + 1);
    for (int y = r.top + 1; y <= r.bottom; ++y) {
      const int side = d > 0 ? r.right : r.left;
      // Two columns beside the block, from the second row down: for d = 2 these are right + 1 and
      // right + 2, and for d = −2 left − 1 and left − 2.
      shade(side + d / 2, y);
      shade(side + d, y);
    }
    return true;
  }
  // A shaped block: its own cells are read before any shadow is drawn, and
  // the shadow never falls on the block.
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) {
      if (!CellInBlock(x, y)) continue;
      const int sx = x + d, sy = y + 1;
      // A shadow cell is skipped when it is off the screen, outside the viewport rows or inside
      // the block itself.
      if (sx < 1 || sx > 80 || sy < v.FirstRow || sy > v.LastRow || CellInBlock(sx, sy)) continue;
      PutAttr(sx, sy, shadowAttr);
    }
  // The shaped path gives false, so ShadeBlockCommand counts no change for it.
  return false;
}

void ChangeBlockCase(const BlockRect& r, char mode) {
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) {
      if (!CellInBlock(x, y)) continue;
      const uint8_t ch = GetChar(x, y);
      PutChar(x, y, mode == 'U' ? UpCaseChar(ch) : mode == 'L' ? LowCaseChar(ch) : ToggleCase(ch));
    }
}

void SetBlockIntensity(const BlockRect& r, bool hi) {
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x)
      if (CellInBlock(x, y)) PutAttr(x, y, static_cast<uint8_t>(hi ? GetAttr(x, y) | 0x08 : GetAttr(x, y) & 0xF7));
}
