/*
 * Names the BBS code under the cursor, or lets the user pick one from a paged list and types it.
 * BbsCodesCommand reads the characters from the cursor toward the row's end and matches them with
 * IdentifyBbsCode. A match is named on the status row; otherwise ChooseFromList opens a two-column
 * popup driven by GridChooser, where PgUp and PgDn turn pages. Entries are numbered from 1 across
 * all pages, down the first column of a page and then the second. The chosen code is typed
 * character by character, and the cursor goes back to where it started.
 */
#include "editor/bbs/bbs_code_chooser.h"

#include <algorithm>
#include <vector>

#include "common/editor_state.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "common/text_utils.h"
#include "config/bbs_code_list.h"
#include "editor/core/grid_chooser.h"
#include "editor/core/key_wait.h"
#include "editor/core/status_line.h"
#include "editor/core/typing.h"
#include "platform/key_codes.h"

namespace {

constexpr int kSlot = 4;
// This is the number of entries per page, one for each cell of the two columns.
constexpr int kPerPage = 2 * static_cast<int>(kBbsColumnEntries);
// The list's window: two columns of 21 entries, each text one column in
// from where its bar starts.
constexpr int kLeft = 2, kRight = 79, kTop = 3;
// The second column starts kColumnWidth to the right of kLeft, at column 41, and a heading's
// highlight spans this width.
constexpr int kColumnWidth = 39;
constexpr uint8_t kLightMagenta = 13;

const std::vector<BbsCode>& List() { return gBbsCodes.BbsCodeList; }
int Count() { return static_cast<int>(List().size()); }
// The page count rounds up and is at least 1 even for an empty list; with 42 per page, 43 entries
// give (43 + 41) / 42 = 2 pages.
int Pages() { return std::max(1, (Count() + kPerPage - 1) / kPerPage); }

uint8_t ListAttr() { return SubmenuTextAttr(); }
// Headings stand out by the two lowest bits of the list's colour inverted.
uint8_t HeadingAttr() { return ListAttr() ^ 3; }

// The entry number at a grid cell of a list page.
int EntryAt(int page, int column, int row) {
  // For example, with 21 per column, page 2, column 2, row 3 is entry 42 + 21 + 3 = 66.
  return kPerPage * (page - 1) + static_cast<int>(kBbsColumnEntries) * (column - 1) + row;
}

void PaintHeadings(int page) {
  for (int column = 1; column <= 2; ++column)
    for (int row = 1; row <= static_cast<int>(kBbsColumnEntries); ++row) {
      const int i = EntryAt(page, column, row);
      // Rows past the list's end and ordinary entries keep the plain list colour.
      if (i > Count() || !List()[static_cast<size_t>(i - 1)].header) continue;
      const int x = kLeft + kColumnWidth * (column - 1);
      for (int k = 0; k < kColumnWidth; ++k) PutAttr(x + k, kTop + row - 1, HeadingAttr());
    }
}

void DrawPage(int page) {
  const uint8_t attr = ListAttr();
  for (int y = kTop; y < kTop + static_cast<int>(kBbsColumnEntries); ++y)
    for (int x = kLeft; x <= kRight; ++x) PutCell(x, y, MakeCell(' ', attr));
  for (int column = 1; column <= 2; ++column)
    for (int row = 1; row <= static_cast<int>(kBbsColumnEntries); ++row) {
      const int i = EntryAt(page, column, row);
      if (i > Count()) continue;
      // Each entry's text starts one column right of its column's left edge.
      PutTextAt(kLeft + 1 + kColumnWidth * (column - 1), kTop + row - 1, List()[static_cast<size_t>(i - 1)].description,
                attr);
    }
  PaintHeadings(page);
  // The title with the page: from column 3 of the top edge.
  PutTextAt(3, 2, "\xFE BBSCodes   Page (" + IntToStr(page) + "/" + IntToStr(Pages()) + ") \xFE", attr);
}

// The list popup; the number of the entry chosen, 0 when cancelled.
int ChooseFromList() {
  OpenPopup(1, 2, kScreenCols, 24, kSlot, gEditor.SUBMENUFG, gEditor.SUBMENUBG, "BBSCodes");
  GridLayout layout;
  layout.x1 = kLeft;
  layout.x2 = kRight;
  layout.y1 = kTop;
  layout.y2 = kTop + static_cast<int>(kBbsColumnEntries) - 1;
  layout.columns = 2;
  layout.exitChars = "\r\x1b";
  // These are the scan codes, zero-terminated, that end the chooser so the loop below can turn the
  // page.
  static constexpr char kPageKeys[] = {static_cast<char>(scan::PgUp), static_cast<char>(scan::PgDn), 0};
  layout.exitScans = kPageKeys;
  UseSubmenuColours(layout);
  int page = 1;
  // The chooser paints every cell plain as the bar moves; headings get their
  // colour back before each key.
  layout.callback = [&page](int, int) { PaintHeadings(page); };
  layout.callFlag = true;
  int column = 1, row = 1, chosen = 0;
  DrawPage(page);
  for (;;) {
    const int key = GridChooser(layout, column, row);
    if (key == 27) break;
    // Extended keys come back as 256 plus the scan code.
    if (key == 256 + scan::PgUp || key == 256 + scan::PgDn) {
      const int next = key == 256 + scan::PgUp ? page - 1 : page + 1;
      // A turn past the first or last page does nothing; a real turn puts the bar back at the top
      // left of the new page.
      if (next >= 1 && next <= Pages()) {
        page = next;
        column = row = 1;
        DrawPage(page);
      }
      continue;
    }
    const int i = EntryAt(page, column, row);
    // Enter on a heading or on an empty cell past the list's end keeps the chooser open.
    if (key == 13 && i <= Count() && !List()[static_cast<size_t>(i - 1)].header) {
      chosen = i;
      break;
    }
  }
  // chosen is still 0 when the loop ended through Esc.
  ClosePopup(kSlot);
  return chosen;
}

// "Code identified as NAME. Press any key..." on the status row.
void NameCode(const BbsCode& entry) {
  ClearStatusRow();
  const uint8_t status = StatusAttr();
  int x = PutStatusText(1, "Code identified as ", status);
  // The name is shown in light magenta on the status background; for example, STATBG 1 gives 13 +
  // 16 = 29.
  x = PutStatusText(x, entry.description, static_cast<uint8_t>(kLightMagenta + 16 * (gEditor.STATBG & 7)));
  PutStatusText(x, ". Press any key...", status);
  WaitForKey(KeyWaitOptions{});
}

}  // namespace

int IdentifyBbsCode(const std::string& text) {
  for (int i = 1; i <= Count(); ++i) {
    const std::string& code = List()[static_cast<size_t>(i - 1)].code;
    // This is a prefix match taken in list order, so an earlier code that begins a later one wins
    // over it.
    if (!code.empty() && text.size() >= code.size() && text.compare(0, code.size(), code) == 0) return i;
  }
  return 0;
}

bool BbsCodesCommand() {
  const int x = CursorX(), y = CursorY();
  std::string here;
  // At most kBbsCodeWidth characters are collected, fewer when the cursor is near the right edge.
  for (int col = x; col <= kScreenCols && here.size() < kBbsCodeWidth; ++col) here += static_cast<char>(GetChar(col, y));
  if (const int known = IdentifyBbsCode(here); known != 0) {
    NameCode(List()[static_cast<size_t>(known - 1)]);
    SetCursorPos(x, y);
    return false;
  }
  const int chosen = ChooseFromList();
  SetCursorPos(x, y);
  // The current drawing colours come back after the popup's colours.
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  if (chosen == 0) return false;
  // Each character is typed and the cursor moved right, so the next one lands after it.
  for (char c : List()[static_cast<size_t>(chosen - 1)].code) {
    TypeChar(static_cast<uint8_t>(c));
    CursorRight();
  }
  SetCursorPos(x, y);
  return true;
}
