/*
 * Builds ellipse and polygon blocks in the shared region mask. CircleMode and PolyMode let the
 * user place a centre or corners with the cursor. Each key draws a preview that is saved in screen
 * slot 6 and removed after the next key. On confirmation the final shape is written into a newly
 * allocated mask. Filled shapes are made by toggling one bit where the outline crosses each row
 * and letting ParityFill fill between those bits; the outline cells are then set and every set bit
 * is highlighted once.
 */
#include "editor/blocks/shape_marking.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/blocks/block_status.h"
#include "editor/blocks/region_mask.h"
#include "editor/core/command_table.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/key_table.h"
#include "editor/core/key_wait.h"
#include "editor/core/page_store.h"
#include "platform/key_codes.h"

namespace {

// Their keys are their own business; the circle has help.
constexpr KeyTable kCircleKeys{"CircleMode", {}};
constexpr KeyTable kPolyKeys{"", {}};


// The nearest integer, halves away from zero.
int Nearest(double v) { return static_cast<int>(std::lround(v)); }

// Sets a bit without highlighting it; HighlightMarkedCells shows all set bits together at the end.
void SetBit(int x, int y) { MarkRegionCell(x, y, false, true); }

void HighlightMarkedCells() {
  const RegionMask& m = gRegion.mask;
  for (int y = m.top; y <= m.bottom; ++y)
    for (int x = m.left; x <= m.right; ++x)
      if (InRegion(x, y)) ToggleHighlight(x, y);
}

// The cursor keys the shape modes share; false for any other key.
bool MoveShapeCursor(int key) {
  // Extended keys arrive as 256 plus their scan code; plain characters are below 256.
  if (key < 256) return false;
  const uint8_t code = static_cast<uint8_t>(key - 256);
  switch (code) {
    case scan::Up:
    case scan::Down:
    case scan::Left:
    case scan::Right:
    case scan::PgUp:
    case scan::PgDn: MoveCursor(code, false); return true;
    // Home and End jump to columns 1 and 80 of the cursor's row.
    case scan::Home: SetCursorPos(1, CursorY()); return true;
    case scan::End: SetCursorPos(80, CursorY()); return true;
    default: return false;
  }
}

struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};

}  // namespace

void ParityFill() {
  const RegionMask& m = gRegion.mask;
  for (int y = m.top; y <= m.bottom; ++y) {
    // p is on from one set bit of the row to the next, and every cell passed while it is on is
    // set. Bits at columns 3 and 7 leave columns 3 to 7 set.
    bool p = false;
    for (int x = m.left; x <= m.right; ++x) {
      const bool d = InRegion(x, y);
      if (p != d) SetBit(x, y);
      p = p != d;
    }
  }
}

void EllipseRegion(int cx, int cy, int cornerX, int cornerY, bool filled) {
  const Viewport& v = View();
  // Radii are the distances from the centre to the corner: centre (40,12) and corner (45,15) give
  // rx 5 and ry 3.
  const int rx = std::abs(cornerX - cx), ry = std::abs(cornerY - cy);
  // The mask of the last preview, or the one CircleMode made, is freed first, because AllocRegion
  // stops the program when a mask exists.
  FreeRegion();
  const int x1 = std::max(cx - rx, 1), x2 = std::min(cx + rx, 80);
  const int y1 = std::max(cy - ry, v.FirstRow), y2 = std::min(cy + ry, v.LastRow);
  AllocRegion(x1, y1, x2, y2);
  // A preview saves its box in slot 6 so the caller's RestoreRect(6, ...) takes its highlight
  // away.
  if (!filled) SaveRect(6, x1, y1, x2, y2);
  // A zero radius is a vertical or horizontal line; the row formula below would divide by it.
  if (rx == 0) {
    for (int y = cy - ry; y <= cy + ry; ++y)
      if (y >= v.FirstRow && y <= v.LastRow) MarkRegionCell(cx, y, true, filled);
    return;
  }
  if (ry == 0) {
    for (int x = cx - rx; x <= cx + rx; ++x)
      if (x >= 1 && x <= 80) MarkRegionCell(x, cy, true, filled);
    return;
  }
  std::vector<std::pair<int, int>> ends;  // left and right end of each row
  for (int y = y1; y <= y2; ++y) {
    const double t = static_cast<double>(y - cy) / ry;
    // Half-width of the row from the ellipse equation. With rx 5 and ry 3, the row 2 above the
    // centre has t = -2/3 and w = round(sqrt(25 * 5/9)) = round(3.73) = 4.
    const int w = Nearest(std::sqrt(static_cast<double>(rx) * rx * (1.0 - t * t)));
    ends.emplace_back(std::max(cx - w, 1), std::min(cx + w, 80));
  }
  if (filled) {
    for (int y = y1; y <= y2; ++y) {
      // The ends are toggled rather than set. Where both ends fall in one column (w = 0), the two
      // toggles cancel, so a one-cell row does not start a fill that runs to the row's end.
      ToggleRegionBit(ends[static_cast<size_t>(y - y1)].first, y);
      ToggleRegionBit(ends[static_cast<size_t>(y - y1)].second, y);
    }
    ParityFill();
  }
  // The rim is set after the fill, so both end cells are in the mask however the toggles fell.
  for (int y = y1; y <= y2; ++y) {
    SetBit(ends[static_cast<size_t>(y - y1)].first, y);
    SetBit(ends[static_cast<size_t>(y - y1)].second, y);
  }
  // The columns close the rim where it runs nearly level.
  for (int x = x1; x <= x2; ++x) {
    // Height of the column, found by the same formula with x and y swapped; its ends are clamped
    // to the viewport rows.
    const double t = static_cast<double>(x - cx) / rx;
    const int h = Nearest(std::sqrt(static_cast<double>(ry) * ry * (1.0 - t * t)));
    SetBit(x, std::max(cy - h, v.FirstRow));
    SetBit(x, std::min(cy + h, v.LastRow));
  }
  // Shows every set bit once: the rim for a preview, the whole area for a filled shape.
  HighlightMarkedCells();
}

void RegionLine(int x1, int y1, int x2, int y2, bool set) {
  // A zero-length line marks nothing, not even its one cell.
  if (x1 == x2 && y1 == y2) return;
  // Cells already in the mask are not highlighted again, so a cell crossed twice keeps its
  // highlight instead of toggling back.
  auto mark = [set](int x, int y) { MarkRegionCell(x, y, !InRegion(x, y), set); };
  if (x1 == x2) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) mark(x1, y);
  } else if (y1 == y2) {
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) mark(x, y1);
  } else if (std::abs(y2 - y1) >= std::abs(x2 - x1)) {
    if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
    for (int y = y1; y <= y2; ++y) mark(Nearest(x1 + static_cast<double>(y - y1) * (x2 - x1) / (y2 - y1)), y);
  } else {
    if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
    for (int x = x1; x <= x2; ++x) mark(x, Nearest(y1 + static_cast<double>(x - x1) * (y2 - y1) / (x2 - x1)));
  }
}

void EdgeCrossings(int xa, int ya, int xb, int yb) {
  if (ya == yb) return;
  // After sorting, each edge toggles rows ya to yb - 1. A corner where the outline passes on is
  // therefore toggled once, and a corner that is a top or bottom point is toggled an even number
  // of times, which keeps ParityFill's pairs right. Level edges toggle nothing.
  if (ya > yb) std::swap(xa, xb), std::swap(ya, yb);
  for (int y = ya; y < yb; ++y)
    ToggleRegionBit(xa == xb ? xa : Nearest(xa + static_cast<double>(y - ya) * (xb - xa) / (yb - ya)), y);
}

bool CircleMode() {
  const Viewport& v = View();
  // A whole-viewport mask exists during the mode; each preview frees it and builds its own.
  AllocRegion(1, v.FirstRow, 80, v.LastRow);
  WriteShapePrompt(13, "Circle block mode. Center  End  SPACE  ESC", 20);
  bool centreSet = false;
  int cx = 0, cy = 0;
  for (;;) {
    // Taken before the key is read, so this pass's preview is removed even when the key sets the
    // centre.
    const bool preview = centreSet;
    if (preview) EllipseRegion(cx, cy, CursorX(), CursorY(), false);
    const int key = WaitForModeKey(kCircleKeys);
    // RestoreRect(6, ...) takes the preview's highlight away before the key acts.
    if (preview) RestoreRect(6, false, false);
    if (MoveShapeCursor(key)) continue;
    // C, or the first Space, fixes the centre at the cursor; a later Space, or E, ends the mode.
    if (key == 'C' || (key == ' ' && !centreSet)) {
      cx = CursorX();
      cy = CursorY();
      centreSet = true;
    } else if (key == ' ' || key == 'E') {
      break;
    } else if (key == 27) {
      return false;
    }
  }
  // Without a centre, the all-clear viewport mask stays and the result is still true.
  if (centreSet) EllipseRegion(cx, cy, CursorX(), CursorY(), true);
  return true;
}

bool PolyMode() {
  const Viewport& v = View();
  AllocRegion(1, v.FirstRow, 80, v.LastRow);
  WriteShapePrompt(13, "Poly-corner block mode. SPACE:Mark corner. CR finnish", 0);
  std::vector<Point> corners;
  for (;;) {
    const bool band = !corners.empty();
    if (band) {
      const Point& last = corners.back();
      // The box between the last corner and the cursor is saved before the rubber-band line is
      // highlighted, so RestoreRect can remove the line after the key.
      SaveRect(6, std::min(last.x, CursorX()), std::min(last.y, CursorY()), std::max(last.x, CursorX()),
               std::max(last.y, CursorY()));
      // With set false the line is only shown; the mask is unchanged.
      RegionLine(last.x, last.y, CursorX(), CursorY(), false);
    }
    const int key = WaitForModeKey(kPolyKeys);
    if (band) RestoreRect(6, false, false);
    if (MoveShapeCursor(key)) continue;
    if (key == ' ') {
      // A Space after kMaxPolyCorners (29) corners does nothing.
      if (corners.size() >= kMaxPolyCorners) continue;
      const Point p{CursorX(), CursorY()};
      // The first corner marks only its own cell; each later corner sets and shows the edge from
      // the one before it.
      if (corners.empty())
        MarkRegionCell(p.x, p.y, true, true);
      else
        RegionLine(corners.back().x, corners.back().y, p.x, p.y, true);
      corners.push_back(p);
    } else if (key == 13) {
      break;
    } else if (key == 27) {
      return false;
    }
  }
  // Enter with no corners keeps the all-clear viewport mask.
  if (corners.empty()) return true;
  // The tracing mask is freed so the final mask can cover just the polygon's bounding box.
  FreeRegion();
  // The outline is closed by repeating the first corner, unless the user already ended on it.
  if (!(corners.back() == corners.front())) corners.push_back(corners.front());
  // The bounds start at the opposite extremes, so the first corner sets all four.
  int left = 80, right = 1, top = v.LastRow, bottom = v.FirstRow;
  for (const Point& p : corners) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  AllocRegion(left, top, right, bottom);
  // Crossings are toggled before the outline is set; otherwise ParityFill would read outline cells
  // as crossings.
  for (size_t i = 0; i + 1 < corners.size(); ++i)
    EdgeCrossings(corners[i].x, corners[i].y, corners[i + 1].x, corners[i + 1].y);
  ParityFill();
  // With a single corner there is no edge, so this is the only cell that gets set.
  SetBit(corners.front().x, corners.front().y);
  for (size_t i = 0; i + 1 < corners.size(); ++i)
    RegionLine(corners[i].x, corners[i].y, corners[i + 1].x, corners[i + 1].y, true);
  // The caller's clean copy takes away every highlight drawn while tracing.
  RestoreRect(4, true, false);
  // Each set bit is then shown once on the restored screen.
  HighlightMarkedCells();
  return true;
}
