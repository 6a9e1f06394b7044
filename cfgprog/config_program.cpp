/*
 * Runs the settings program: it resets its units, sets up the text screen, loads the settings and
 * fills a form from them, then edits the form one page at a time. The key that ends a page picks
 * the next step through FormCommandOf. PgUp and PgDn move between pages, kept within
 * 1..kFormPageCount. Esc leaves, asking first when the pages differ from the copy taken right
 * after filling. F10 stores the form and writes the file, and leaves only when that write
 * succeeds. The screen attribute saved at the start is put back on the way out.
 */
#include "cfgprog/config_program.h"

#include <algorithm>
#include <string_view>

#include "cfgprog/config_file_writer.h"
#include "cfgprog/config_form.h"
#include "cfgprog/form_keys.h"
#include "config/config_loader.h"
#include "config/config_units.h"
#include "common/common_units.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "platform/bios.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/platform_units.h"
#include "platform/screen_memory.h"

namespace {

constexpr int kMessageRow = 25;
constexpr char kConfigFile[] = "TXQ.CFG";

// A text on the message row below the pages in the status colours, letters
// between '~' marks in colour 13; the rest of the row cleared.
void ShowMessage(std::string_view text) {
  const uint8_t plain = AttrOf(gEditor.STATFG, gEditor.STATBG);
  // An attribute byte is foreground + 16 × background, so with STATBG 1 the marked letters get 13
  // + 16 = 29.
  const uint8_t marked = static_cast<uint8_t>(13 + 16 * gEditor.STATBG);
  bool mark = false;
  int x = 1;
  for (char c : text) {
    if (c == '~') {
      mark = !mark;
      continue;
    }
    // Text past the last column is dropped, but the loop still runs, so later '~' marks keep
    // toggling.
    if (x <= kScreenCols) PutCell(x++, kMessageRow, MakeCell(static_cast<uint8_t>(c), mark ? marked : plain));
  }
  for (; x <= kScreenCols; ++x) PutCell(x, kMessageRow, MakeCell(' ', plain));
}

void ClearMessage() {
  // Blanks the row in 0x0E, the page colours (yellow on black), not the status colours that
  // ShowMessage uses.
  for (int x = 1; x <= kScreenCols; ++x) PutCell(x, kMessageRow, MakeCell(' ', 0x0E));
}

// Y leaves, any other key goes back to the page.
bool AskLeaveWithoutSaving() {
  ShowMessage("Settings changed. Leave without saving them? (~Y~/~N~)");
  const int key = ReadKey();
  ClearMessage();
  return key == 'Y' || key == 'y';
}

bool StoreAndWrite(const ConfigForm& form) {
  // WriteConfigFile takes no form, so the fields must go back into the settings first; it writes
  // what StoreForm left there.
  StoreForm(form);
  std::string error;
  if (WriteConfigFile(kConfigFile, &error)) return true;
  Bell();
  ShowMessage("Couldn't write " + std::string(kConfigFile) + ": " + error);
  // Waits for any key so the error can be read, then the program stays on the page.
  ReadKey();
  ClearMessage();
  return false;
}

}  // namespace

void ResetConfigProgramUnits() {
  ResetUnitList(ConsoleUnits());
  ResetUnitList(CommonUnits());
  ResetUnitList(ConfigUnits());
}

int RunConfigProgram(const std::vector<std::string>& args) {
  ResetConfigProgramUnits();
  // Kept so the caller's colours come back at exit.
  const uint8_t startAttr = TextAttr();
  SetTextMode(25);
  SetTextColors(14, 0);
  ClrScr();
  ShowCursor(false);

  LoadConfiguration(args);
  ConfigForm form;
  // Exit code 2 when the form can't be filled; no page is edited.
  if (!FillForm(form)) return 2;
  // A copy of the freshly filled pages, which Esc compares against to tell whether anything was
  // changed.
  const ConfigForm filled = form;

  int page = 1;
  for (;;) {
    // page counts from 1, while pages is indexed from 0.
    const int key = EditFormPage(ConfigFormPage(page), form.pages[static_cast<size_t>(page - 1)]);
    if (key == 0) break;  // a page without fields could never be left
    const FormCommand command = FormCommandOf(key);
    if (command == FormCommand::PreviousPage) {
      page = std::max(1, page - 1);
    } else if (command == FormCommand::NextPage) {
      page = std::min(kFormPageCount, page + 1);
    } else if (command == FormCommand::Leave) {
      // Unchanged pages leave at once; changed ones leave only on a Y answer.
      if (form.pages == filled.pages || AskLeaveWithoutSaving()) break;
    } else if (command == FormCommand::Write) {
      // A failed write keeps the loop going on the same page.
      if (StoreAndWrite(form)) break;
    }
    // Any other key (F1..F9) shows the same page again.
  }

  SetTextAttr(startAttr);
  SetTextMode(25);
  RestoreCursor();
  return 0;
}
