/*
 * Previews how a board would show the page. UnfurlRow rewrites one row of cells in place, and
 * UnfurlBbsCodes runs it directly over each viewport row of screen memory, ringing once for each
 * run that does not fit. It then waits for a key, restores the saved screen, and puts back the
 * change counter and the cursor.
 */
#include "editor/bbs/unfurl.h"

#include <algorithm>

#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/key_wait.h"
#include "editor/core/page_store.h"
#include "editor/core/status_line.h"
#include "platform/machine.h"
#include "platform/screen_memory.h"

namespace {

constexpr int kSlot = 4;

bool CodeAt(const Cell* row, int x, const std::string& code) {
  // A code that would run past column 80 cannot stand at this column.
  if (code.empty() || x - 1 + static_cast<int>(code.size()) > kScreenCols) return false;
  for (size_t i = 0; i < code.size(); ++i)
    if (CellChar(row[x - 1 + static_cast<int>(i)]) != static_cast<uint8_t>(code[i])) return false;
  return true;
}

const BbsCode* EntryAt(const Cell* row, int x, const std::vector<BbsCode>& list) {
  for (const BbsCode& e : list)
    if (!e.header && e.width > 0 && CodeAt(row, x, e.code)) return &e;
  return nullptr;
}

}  // namespace

int UnfurlRow(Cell* row, const std::vector<BbsCode>& list, Cell blank) {
  int overflows = 0;
  int x = 1;
  while (x <= kScreenCols) {
    const BbsCode* e = EntryAt(row, x, list);
    if (e == nullptr) {
      ++x;
      continue;
    }
    // room is the number of columns from x to the row's end; for example, x = 75 gives 6.
    const int room = kScreenCols + 1 - x;
    uint8_t attr = CellAttr(row[x - 1]);
    int run = e->width;
    if (run > room) {
      ++overflows;
      // XOR with 0x7F flips every colour bit and leaves bit 7 as it is.
      attr ^= 0x7F;  // the colours inverted, the blink kept
      run = room;
    }
    // What follows the code moves to just after the run.
    const Cell* after = row + (x - 1) + static_cast<int>(e->code.size());
    // The rest of the row is copied before any write, because a run longer than the code would
    // overwrite the cells being moved.
    const std::vector<Cell> rest(after, static_cast<const Cell*>(row + kScreenCols));
    Cell* out = row + (x - 1);
    std::fill(out, out + run, MakeCell('X', attr));
    Cell* tail = out + run;
    // fit is the part of the rest that still fits after the run; anything beyond column 80 is
    // dropped.
    const size_t fit = std::min(rest.size(), static_cast<size_t>(row + kScreenCols - tail));
    std::copy(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(fit), tail);
    // When the run is shorter than the code, the cells freed at the row's end get the blank cell.
    std::fill(tail + fit, row + kScreenCols, blank);
    // The X's are the board's text, not codes to look at again.
    x += run;
  }
  return overflows;
}

bool UnfurlBbsCodes() {
  const Viewport& v = View();
  const int x = CursorX(), y = CursorY();
  // The counter is put back afterwards, so the preview leaves the page's change count as it was.
  const int32_t changes = gPages.Changes;
  // The viewport is saved before its rows are rewritten in place, and RestoreRect below brings the
  // original back.
  SaveRect(kSlot, 1, v.FirstRow, kScreenCols, v.LastRow);
  ShowStatusMessage("UNFURL BBSCODES - Please wait...");
  const Cell blank = BlankCell();
  for (int row = v.FirstRow; row <= v.LastRow; ++row)
    for (int i = UnfurlRow(ScreenRowPtr(row), gBbsCodes.BbsCodeList, blank); i > 0; --i) Bell();
  ShowStatusMessage("UNFURL BBSCODES - Press any key");
  WaitForKey(KeyWaitOptions{});
  RestoreRect(kSlot, false, false);
  gPages.Changes = changes;
  SetCursorPos(x, y);
  return true;
}
