/*
 * Keeps the one block mask in gRegion. AllocRegion clamps a rectangle to the screen and creates
 * one all-clear bit per cell. The marking functions set, toggle or test bits by their offset in
 * that rectangle, and FreeRegion empties the mask again. left == 0 means no mask exists, so
 * AllocRegion must come after FreeRegion or ResetRegion, and every bit access needs an allocated
 * mask and a cell inside its bounds.
 */
#include "editor/blocks/region_mask.h"

#include <algorithm>
#include <utility>

#include "common/keyboard.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"
#include "platform/console.h"
#include "platform/machine.h"

RegionState gRegion;

void ResetRegion() { gRegion = RegionState{}; }

namespace {

// The three lines and the stop of the internal error: a second mask would
// mean that a command forgot to free the first.
[[noreturn]] void MaskStillInUse() {
  WriteLn("Hmm, There seems to be a major bug in the Poly-unit.");
  WriteLn("The memory for poly-blocks have not been released, ");
  WriteLn("but has now been tried to be reserved again. Terminating. Sorry");
  // Waits for Enter (13) so the message can be read before Halt.
  while (ReadKeyCode() != 13) {
  }
  Halt(0);
}

int BitIndex(int x, int y) {
  const RegionMask& m = gRegion.mask;
  // Offsets count row by row. In a mask from (10,3) with width 5, cell (12,4) is bit 2 + 5 * 1 =
  // 7.
  return (x - m.left) + m.Width() * (y - m.top);
}

}  // namespace

void AllocRegion(int left, int top, int right, int bottom) {
  if (RegionExists()) MaskStillInUse();
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  RegionMask& m = gRegion.mask;
  // Clamping to column 1 or more keeps left non-zero, which is what RegionExists tests.
  m.left = std::max(left, 1);
  m.top = std::max(top, View().FirstRow);
  m.right = std::min(right, 80);
  m.bottom = std::min(bottom, View().LastRow);
  // An empty range after clamping still gets one cell, so that left marks a mask.
  if (m.right < m.left) m.right = m.left;
  if (m.bottom < m.top) m.bottom = m.top;
  // One bit per cell plus a spare byte: a 5 x 3 mask takes 15 / 8 + 1 = 2 bytes.
  m.bits.assign(static_cast<size_t>(m.Height() * m.Width() / 8 + 1), 0);
  m.RegionFull = false;
}

void FreeRegion() {
  // A default mask has left = 0 and an empty bits vector, so RegionExists becomes false.
  gRegion.mask = RegionMask{};
}

void FillRegion() {
  std::fill(gRegion.mask.bits.begin(), gRegion.mask.bits.end(), uint8_t{0xFF});
  gRegion.mask.RegionFull = true;
}

bool InRegion(int x, int y) {
  const int i = BitIndex(x, y);
  // Bit i is in byte i / 8 at position i % 8: bit 9 is bit 1 of byte 1.
  return (gRegion.mask.bits[static_cast<size_t>(i / 8)] >> (i % 8)) & 1;
}

void MarkRegionCell(int x, int y, bool show, bool set) {
  if (set) {
    const int i = BitIndex(x, y);
    gRegion.mask.bits[static_cast<size_t>(i / 8)] |= static_cast<uint8_t>(1 << (i % 8));
  }
  // The highlight does not depend on set, so a preview can show a cell without putting it in the
  // mask.
  if (show) ToggleHighlight(x, y);
}

void ToggleRegionBit(int x, int y) {
  const int i = BitIndex(x, y);
  gRegion.mask.bits[static_cast<size_t>(i / 8)] ^= static_cast<uint8_t>(1 << (i % 8));
}

bool CellInBlock(int x, int y) {
  const RegionMask& m = gRegion.mask;
  if (m.left == 0) return true;
  if (x < m.left || x > m.right || y < m.top || y > m.bottom) return false;
  return m.RegionFull || InRegion(x, y);
}

// The example attribute 0x07 becomes 0x07 ^ 0x11 = 0x16, and 0x16 becomes 0x07 again.
void ToggleHighlight(int x, int y) { PutAttr(x, y, static_cast<uint8_t>(GetAttr(x, y) ^ 0x11)); }
