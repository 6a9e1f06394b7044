/*
 * Carries out the page commands over the page store. A jump stores the screen, file data and
 * change count of the current page into its record and restores those of the target. Allocation
 * and deallocation run in small popups that read a number or a digit and call AllocPage or
 * FreePage. New empties the current page in place. Each dialog takes the cursor position on entry
 * and puts it back, with the current drawing colours, on exit. Page 1 and its undo copy are
 * allocated at start-up, and the four commands are registered in the command table.
 */
#include "editor/core/page_commands.h"

#include <string>

#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/line_input.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "common/text_output.h"
#include "common/text_utils.h"
#include "editor/core/page_store.h"
#include "editor/core/status_line.h"
#include "editor/core/ask_save_changes.h"
#include "platform/console.h"
#include "platform/machine.h"

namespace {

// A page counts only when its number is within PageCount and it has lines; FreePage leaves Lines
// at 0.
bool IsAllocated(int n) { return n >= 1 && n <= gPages.PageCount && PageRec(n).Lines != 0; }

// The page digits 1..PageCount, each in colour 15 when the page is
// allocated and 7 when not; `current` (if any) in blinking light grey.
void WritePageDigits(uint8_t back, int current) {
  for (int n = 1; n <= gPages.PageCount; ++n) {
    // The attribute is the blink bit 0x80, foreground 7 and the background in the high nibble:
    // with back 1 that is 0x97.
    if (n == current)
      SetTextAttr(static_cast<uint8_t>(0x80 | 7 | (back << 4)));
    else
      SetTextColors(IsAllocated(n) ? 15 : 7, back);
    WriteChar(static_cast<uint8_t>('0' + n % 10));
  }
}

// The order matters: the screen is stored into the old page and its file data, meta and change
// count are saved before CurrentPage changes, because Current() follows CurrentPage.
void SwitchToPage(int n) {
  const Viewport& v = View();
  StorePage(gPages.CurrentPage);
  Current().File = gPages.CurrentFile;
  Current().Meta = gPages.CurrentMeta;
  Current().SavedChanges = gPages.Changes;
  // The status row is blanked as well, so no status text of the old page remains; ShowPage fills
  // only the rows up to LastRow.
  for (int r = v.FirstRow; r <= v.StatusRow; ++r)
    for (int x = 1; x <= kScreenCols; ++x) PutCell(x, r, BlankCell());
  gPages.CurrentPage = n;
  Page& p = Current();
  // Top is clamped so the view does not run past the page's end. A 48-line page on rows 2..24
  // gives maxTop 48 + 2 - 24 = 26; the lower clamp keeps Top at 1 or more.
  const int maxTop = p.Lines + v.FirstRow - v.LastRow;
  if (p.Top > maxTop) p.Top = maxTop;
  if (p.Top < 1) p.Top = 1;
  ShowPage(n);
  gPages.CurrentFile = p.File;
  gPages.CurrentMeta = p.Meta;
  gPages.Changes = p.SavedChanges;
  SyncIceColours();
  // Page 0 holds the undo copy of the current page only, so it is taken again from the new page.
  SaveUndo(n, false);
}

void WaitAnyKey() { ReadKey(); }

void DiscardWaitingKeys() {
  while (KeyWaiting()) ReadKeyCode();
}

}  // namespace

void JumpPage(uint8_t key) {
  const int x = CursorX(), y = CursorY();
  // With one page there is nothing to jump to: the message waits for a key and the cursor goes
  // back where it was.
  if (gPages.PageCount <= 1) {
    ClearStatusRow();
    WriteStr("JUMP PAGES - Only one page in memory, check your config. Press any key");
    WaitAnyKey();
    SetCursorPos(x, y);
    return;
  }
  // A space asks first. A digit that names an allocated page jumps at once, and any other key
  // falls through to asking.
  bool ask = key == ' ';
  for (;;) {
    int k = key;
    if (ask) {
      ClearStatusRow();
      WriteStr("JUMP PAGES - Jump to which page (");
      WritePageDigits(gEditor.STATBG, 0);
      SetTextColors(gEditor.STATFG, gEditor.STATBG);
      WriteStr("): ");
      k = ReadKey();  // an extended key comes back above 255: no digit
    }
    const int n = k - '0';
    // n is used only once k is a digit: for '3', n is 3, and page 3 must be within PageCount and
    // allocated. Esc leaves without a jump; any other key asks again.
    if (k >= '1' && k <= '9' && n <= gPages.PageCount && IsAllocated(n)) {
      SwitchToPage(n);
      break;
    }
    if (k == 27) break;
    ask = true;
  }
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  SetCursorPos(x, y);
}

void AllocatePageDialog() {
  const int cx = CursorX(), cy = CursorY();
  // The first page with no lines is the one to allocate; page 0 means every page is in use.
  int page = 0;
  for (int n = 1; n <= gPages.PageCount && page == 0; ++n)
    if (PageRec(n).Lines == 0) page = n;
  OpenPopup(45, 4, 80, 8, 4, gEditor.SUBMENUFG, gEditor.SUBMENUBG, "ALLOCATE PAGE");
  if (page == 0) {
    WriteAt(47, 5, "Sorry, no pages free. ");
    WriteAt(47, 6, "Deallocate a page and try again.");
    WriteAt(47, 7, "Press any key...");
    WaitAnyKey();
  } else {
    WriteAt(47, 5, "How many lines do you want to");
    WriteAt(47, 6, "want to allocate (48-255)? ");
    std::string text = IntToStr(gEditor.DEFAULTLINESPERPAGE);
    // The field starts at the configured default line count. Esc ends the dialog with no page
    // allocated.
    const int key = EditNumber(text, 4);
    SetTextColors(gEditor.SUBMENUFG, gEditor.SUBMENUBG);
    if (key != 27) {
      SetWindow(46, 5, 79, 7);
      ClrScr();
      FullWindow();
      // The size is kept in 8 bits: anything outside 48..255 is brought into it.
      int lines = StrToInt(text);
      // For example, 30 becomes 48 and 300 becomes 255.
      lines = lines < kMinPageLines ? kMinPageLines : lines > kMaxPageLines ? kMaxPageLines : lines;
      // With force false, AllocPage first checks that memory leaves room for the undo copy too;
      // when it fails, no page changes.
      if (AllocPage(page, lines, false)) {
        WriteAt(47, 5, "OK, The page is allocated as");
        WriteAt(47, 6, "number " + IntToStr(page) + ". (" + IntToStr(lines) + " lines)");
      } else {
        WriteAt(47, 5, "Oops, there wasn't enough memory");
        WriteAt(47, 6, "to allocate a page that big\a");
      }
      WriteAt(47, 7, "Press any key");
      WaitAnyKey();
    }
  }
  ClosePopup(4);
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  SetCursorPos(cx, cy);
}

namespace {

void DrawDeallocatePopup() {
  OpenPopup(45, 5, 80, 8, 4, gEditor.SUBMENUFG, gEditor.SUBMENUBG, "DEALLOCATE PAGE");
  WriteAt(47, 6, "Deallocate to which page");
  WriteAt(47, 7, " (");
  WritePageDigits(gEditor.SUBMENUBG, gPages.CurrentPage);
  SetTextColors(gEditor.SUBMENUFG, gEditor.SUBMENUBG);
  WriteStr("): ");
}

}  // namespace

void DeallocatePageDialog() {
  const int cx = CursorX(), cy = CursorY();
  DrawDeallocatePopup();
  // n stays 0 when Esc is pressed. The loop goes on until Esc or the digit of an allocated page
  // other than the current one.
  int n = 0;
  for (;;) {
    const int k = ReadKey();
    if (k == 27) break;
    const int d = k - '0';
    if (k >= '1' && k <= '9' && IsAllocated(d) && d != gPages.CurrentPage) {
      n = d;
      break;
    }
  }
  if (n != 0) {
    bool go = true;
    // A page with unsaved changes is made current so that OfferToSave acts on it, and then the
    // former page is made current again. go turns false when the save question is not passed.
    if (PageRec(n).SavedChanges != 0) {
      const int back = gPages.CurrentPage;
      // The popup comes off first: leaving a page stores the screen into it,
      // and the frame must not become part of the picture or its undo copy.
      ClosePopup(4);
      JumpPage(static_cast<uint8_t>('0' + n));
      go = OfferToSave();
      JumpPage(static_cast<uint8_t>('0' + back));
      OpenPopup(45, 5, 80, 8, 4, gEditor.SUBMENUFG, gEditor.SUBMENUBG, "DEALLOCATE PAGE");
    }
    if (go) {
      FreePage(n);
      // FreePage leaves SavedChanges as it was, so it is cleared here.
      PageRec(n).SavedChanges = 0;
      SetTextColors(gEditor.SUBMENUFG, gEditor.SUBMENUBG);
      SetWindow(46, 6, 79, 7);
      ClrScr();
      FullWindow();
      WriteAt(47, 6, "OK, page number " + IntToStr(n) + " has been");
      WriteAt(47, 7, "deallocated.");
      Delay(1000);
    }
  }
  ClosePopup(4);
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  SetCursorPos(cx, cy);
}

void NewPage() {
  // Unsaved changes are offered for saving first; when the offer is not passed, the page is left
  // untouched.
  if (gPages.Changes != 0 && !OfferToSave()) return;
  gPages.CurrentFile = FileInfoDefaults();
  gPages.CurrentMeta = PictureMeta{};
  SyncIceColours();
  gPages.Changes = 0;
  // The blank colours are reset before the buffer is made, since BlankCell builds its fill from
  // them.
  gPageFill.BlankFore = gPageFill.DefaultFore;
  gPageFill.BlankBack = gPageFill.DefaultBack;
  const int page = gPages.CurrentPage;
  const int lines = PageRec(page).Lines;
  // The page keeps its number and line count but gets a fresh blank buffer; force skips the memory
  // check. The undo copy is freed and then taken from the empty page, so Undo cannot bring back
  // the old picture.
  FreePage(page);
  FreePage(0);
  AllocPage(page, lines, true);
  ShowPage(page);
  SaveUndo(page, false);
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  FullWindow();
  SetCursorPos(1, View().FirstRow);
}

bool AllocateFirstPage() {
  if (AllocPage(1, gEditor.DEFAULTLINESPERPAGE, false)) {
    // The undo copy is taken at once and its change count and remembered block are cleared, so the
    // first Undo finds a matching copy.
    SaveUndo(1, false);
    gPages.UndoChanges = 0;
    gPages.undoLastBlock = BlockRect{};
    return true;
  }
  OpenPopup(10, 4, 70, 11, 4, 15, 4, "TROUBLE!!!");
  WriteAt(16, 6, "There was not enough memory to allocate the page. ");
  WriteAt(22, 7, "The program will selfterminate... NOW!");
  WriteAt(32, 9, "Press any key\a");
  WaitAnyKey();
  DiscardWaitingKeys();
  ClosePopup(4);
  // The screen is cleared in the attribute the program started with before false is returned.
  SetTextAttr(gStartup.StartAttr);
  ClrScr();
  return false;
}

namespace {

void AskJumpPage() { JumpPage(' '); }

}  // namespace

void RegisterPageCommands() {
  RegisterCommands({
      {CommandId::JumpPage, NoArg<AskJumpPage>, "jump page"},
      {CommandId::AllocatePage, NoArg<AllocatePageDialog>, "allocate page"},
      {CommandId::DeallocatePage, NoArg<DeallocatePageDialog>, "deallocate page"},
      // Also when the save question was answered with Esc the cursor is
      // where the command leaves it.
      {CommandId::New, NoArg<NewPage>, "new page", nullptr, true},
  });
}
