/*
 * Lets the user pick a file from a paged grid of names. DirectoryBrowser loops: EnterMaskDirectory
 * moves into the mask's directory and cuts gDirMask down to its file part, ListWithNotice reads
 * the listing, and a Browser over that listing draws the popup while Browse reads keys and moves
 * the bar. Choosing a directory enters it and lists again, F4 asks for a new mask, and a chosen
 * file or Esc ends the loop. The Browser only refers to the listing, so it must not outlive the
 * pass that made it.
 */
#include "editor/files/directory_browser.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "common/editor_state.h"
#include "common/home_dir.h"
#include "common/keyboard.h"
#include "common/line_input.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "common/text_utils.h"
#include "editor/core/page_store.h"
#include "editor/files/directory_listing.h"
#include "editor/files/file_names.h"
#include "editor/files/file_status.h"
#include "platform/console.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

DirectoryMaskState gDirMask;

void ResetDirMask() { gDirMask = DirectoryMaskState{}; }

namespace {

constexpr int kSlot = 4;
constexpr int kQuestionSlot = 6;
constexpr int kColumns = 4, kRows = 8, kPerPage = kColumns * kRows;
constexpr int kFirstColumn = 10, kColumnStep = 14, kFirstRow = 10;
constexpr int kNameCells = kColumnStep - 1;  // a name and one blank before the next column
constexpr int kMaskWidth = 50;

// Packs a text attribute: the foreground goes in the low four bits and the background's low three
// bits go in bits 4 to 6, so bit 7 stays clear.
uint8_t MenuAttr() { return static_cast<uint8_t>((gEditor.MENUFG & 0x0F) | (gEditor.MENUBG & 7) << 4); }
uint8_t BarAttr() { return static_cast<uint8_t>((gEditor.MENUHIFG & 0x0F) | (gEditor.MENUHIBG & 7) << 4); }


void WaitForKey() {
  ReadKey();
  while (KeyWaiting()) ReadKey();
}

// "Enter Directorymask": false on Esc, otherwise DirMask holds the answer.
bool AskMask() {
  OpenPopup(10, 11, 63, 13, kQuestionSlot, gEditor.SUBMENUFG, gEditor.SUBMENUBG, "Enter Directorymask");
  std::string text = gDirMask.DirMask;
  const int key = EditTextAt(12, 12, text, kMaskWidth);
  ClosePopup(kQuestionSlot);
  if (key == 27) return false;
  gDirMask.DirMask = text;
  return true;
}

// Enters the mask's directory and keeps only its file part as DirMask.
bool EnterMaskDirectory() {
  // The directory part is entered at once. DirMask keeps only the name and extension, so later
  // passes list that pattern in whatever directory they are in. With no directory part the current
  // directory stays. On failure DirMask has already been cut.
  const SplitName split = SplitFileName(NormaliseMask(TrimText(gDirMask.DirMask)));
  gDirMask.DirMask = split.name + (split.ext.empty() ? "" : "." + split.ext);
  if (split.dir.empty() || chdir(split.dir.c_str()) == 0) return true;
  OpenPopup(5, 4, 63, 6, kQuestionSlot, gEditor.SUBMENUFG, gEditor.SUBMENUBG, "Enter DirectoryMask");
  PutTextAt(7, 5, "Invalid path... Press any key", SubmenuTextAttr());
  Bell();
  WaitForKey();
  ClosePopup(kQuestionSlot);
  return false;
}

DirectoryListing ListWithNotice() {
  const int row = View().StatusRow;
  // The status row is copied before the notice and written back after the listing. Flush makes the
  // notice visible while the directory is read.
  std::vector<Cell> saved(ScreenCellPtr(1, row), ScreenCellPtr(1, row) + kScreenCols);
  ShowFileStatus("Loading directory, please wait...");
  Flush();
  DirectoryListing listing = ListDirectory(gDirMask.DirMask);
  std::copy(saved.begin(), saved.end(), ScreenCellPtr(1, row));
  return listing;
}

// The name as its cell shows it: a name too long for the cell ends in ».
std::string CellText(const std::string& name) {
  // With 13 cells, a longer name shows its first 12 bytes and then the end mark.
  if (name.size() <= static_cast<size_t>(kNameCells)) return name;
  return name.substr(0, kNameCells - 1) + '\xAF';
}

struct Browser {
  const DirectoryListing& listing;
  int count() const { return static_cast<int>(listing.names.size()); }
  // Rounds up. An empty listing still counts as one page, since (0 - 1) / 32 truncates to 0.
  int pages() const { return (count() - 1) / kPerPage + 1; }
  int page = 0;             // 0-based
  int column = 1, row = 1;  // 1-based, within the page

  // Page 1, row 3, column 2 gives 32 + 8 + 1 = 41. On the last page the index can pass count(),
  // because the bar may rest on empty cells, where Enter is ignored.
  int Index() const { return page * kPerPage + (row - 1) * kColumns + (column - 1); }
  int CellX() const { return kFirstColumn + (column - 1) * kColumnStep; }
  int CellY() const { return kFirstRow + row - 1; }

  void DrawFrame() const {
    OpenPopup(8, 8, 65, 19, kSlot, gEditor.MENUFG, gEditor.MENUBG, "Directory");
    std::string where = DirWithSlash(CurrentDirectory()) + gDirMask.DirMask;
    if (listing.total > listing.names.size())
      where += " (first " + IntToStr(static_cast<long long>(listing.names.size())) + " of " +
               IntToStr(static_cast<long long>(listing.total)) + ")";
    PutTextAt(10, 19, "\xFE " + ShortenLeft(where, 50) + " \xFE", MenuAttr());
  }

  void DrawPage() const {
    const uint8_t attr = MenuAttr();
    PutTextAt(24, 8, PadLeft(IntToStr(page + 1), 2, ' ') + "(" + PadLeft(IntToStr(pages()), 2, ' ') + ") \xFE F4 for new mask \xFE", attr);
    for (int r = 0; r < kRows; ++r) PutTextAt(9, kFirstRow + r, Spaces(56), attr);
    for (int i = 0; i < kPerPage; ++i) {
      const int k = page * kPerPage + i;
      if (k >= count()) break;
      PutTextAt(kFirstColumn + (i % kColumns) * kColumnStep, kFirstRow + i / kColumns,
                CellText(listing.names[static_cast<size_t>(k)]), attr);
    }
  }

  void PaintBar(bool on) const {
    for (int i = 0; i < kNameCells; ++i) PutAttr(CellX() + i, CellY(), on ? BarAttr() : MenuAttr());
  }

  // The arrow keys move over the 4 x 8 grid; leaving an edge carries into the
  // next or previous row or column.
  void Step(uint8_t sc) {
    // Moves stay on the current page: Right from column 4, row 8 wraps to column 1, row 1.
    // Changing pages is left to PgUp and PgDn.
    auto wrap = [](int v, int n) { return v < 1 ? n : v > n ? 1 : v; };
    switch (sc) {
      case scan::Right:
        if (++column > kColumns) column = 1, row = wrap(row + 1, kRows);
        break;
      case scan::Left:
        if (--column < 1) column = kColumns, row = wrap(row - 1, kRows);
        break;
      case scan::Down:
        if (++row > kRows) row = 1, column = wrap(column + 1, kColumns);
        break;
      case scan::Up:
        if (--row < 1) row = kRows, column = wrap(column - 1, kColumns);
        break;
      default: break;
    }
  }

  // The inverse of Index: 41 gives page 1, row 41 % 32 / 4 + 1 = 3 and column 41 % 4 + 1 = 2.
  void JumpTo(int index) {
    page = index / kPerPage;
    row = index % kPerPage / kColumns + 1;
    column = index % kColumns + 1;
  }
};

bool IsJumpLetter(uint8_t ch) { return (ch >= 'A' && ch <= 'Z') || ch == 142 || ch == 143 || ch == 153; }

enum class Choice { Name, NewMask, Cancel };

// Lets the user move the bar until a name is chosen, F4 or Esc.
Choice Browse(Browser& b, std::string& chosen) {
  b.DrawPage();
  for (;;) {
    b.PaintBar(true);
    const int key = ReadKey();
    b.PaintBar(false);
    if (key == 13) {
      if (b.Index() < b.count()) {
        chosen = b.listing.names[static_cast<size_t>(b.Index())];
        return Choice::Name;
      }
    } else if (key == 27) {
      return Choice::Cancel;
    } else if (key < 256) {
      const uint8_t letter = UpCaseChar(static_cast<uint8_t>(key));
      // Jumps to the first name in listing order whose first character upper-cases to the letter.
      // Directories come first, so they win over files with the same initial.
      if (!IsJumpLetter(letter)) continue;
      for (int i = 0; i < b.count(); ++i) {
        const std::string& name = b.listing.names[static_cast<size_t>(i)];
        if (UpCaseChar(static_cast<uint8_t>(name[0])) == letter) {
          b.JumpTo(i);
          b.DrawPage();
          break;
        }
      }
    } else {
      // Keys of 256 and above carry a scan code as key - 256. Codes not handled here fall through
      // to Step, which ignores the ones it does not know.
      const uint8_t sc = static_cast<uint8_t>(key - 256);
      if (sc == scan::F4) return Choice::NewMask;
      if (sc == scan::PgUp && b.page > 0) {
        --b.page;
        b.DrawPage();
      } else if (sc == scan::PgDn && b.page + 1 < b.pages()) {
        ++b.page;
        b.DrawPage();
      } else {
        b.Step(sc);
      }
    }
  }
}

}  // namespace

std::string DirectoryBrowser(const std::string& mask) {
  // Remembered so that Esc can go back to it. Every other way out leaves the current directory
  // where the browsing led.
  const std::string startDir = CurrentDirectory();
  const int cursorX = CursorX(), cursorY = CursorY();
  const uint8_t attr = TextAttr();
  const bool askEachTime = mask.empty();
  if (askEachTime) {
    if (!AskMask()) return "";
  } else {
    gDirMask.DirMask = mask;
  }

  std::string result;
  for (;;) {
    if (!EnterMaskDirectory()) break;
    const DirectoryListing listing = ListWithNotice();
    Browser b{listing};
    b.DrawFrame();
    // An unreadable directory and an empty listing both end the browser and return empty.
    if (!listing.ok || listing.names.empty()) {
      PutTextAt(10, 10, "No matching files... Press any key", MenuAttr());
      WaitForKey();
      ClosePopup(kSlot);
      break;
    }
    std::string chosen;
    const Choice choice = Browse(b, chosen);
    ClosePopup(kSlot);
    if (choice == Choice::Cancel) {
      if (chdir(startDir.c_str()) != 0) {
        // The start directory has gone: stay where the browsing led.
      }
      break;
    }
    // The next pass enters the mask's directory again, so a directory part typed into the new mask
    // takes effect.
    if (choice == Choice::NewMask) {
      AskMask();  // Esc keeps the mask: only the first question can end the browser
      continue;
    }
    // Directory names carry the trailing slash the listing adds, which tells them apart from
    // files.
    if (chosen.back() == '/') {
      if (chdir(chosen.c_str()) != 0) {
        // Gone or not readable since it was listed: list the same directory again.
      }
      if (askEachTime) AskMask();
      continue;
    }
    result = CurrentDirectory() + chosen;
    break;
  }
  // Restored on every way out of the loop, since the popups and notices move the cursor and change
  // the attribute.
  SetTextAttr(attr);
  SetCursorPos(cursorX, cursorY);
  return result;
}
