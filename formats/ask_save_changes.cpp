/*
 * Asks yes-or-no questions on the status row before changes could be lost. Keys are read until Y,
 * N or Esc, and the cursor is put back where it was; OfferToSave passes a Y on to SaveCommand.
 */
#include "formats/ask_save_changes.h"

#include <string>

#include "core/common/keyboard.h"
#include "core/common/screen_access.h"
#include "core/common/text_utils.h"
#include "core/page_store.h"
#include "core/status_line.h"
#include "formats/save_command.h"
#include "platform/console.h"

namespace {

// Asks on the status row until Y, N or Esc; the key, upper-cased.
uint8_t AskYesNo(const std::string& question) {
  const int x = CursorX(), y = CursorY();
  ClearStatusRow();
  WriteStr(question);
  ShowCursor(true);
  uint8_t key = 0;
  for (;;) {
    key = ReadKeyCode();
    // A zero code is the first half of an extended key; its second code is read and dropped.
    if (key == 0) {
      ReadKeyCode();  // extended keys do not answer
      continue;
    }
    key = UpCaseChar(key);
    if (key == 'Y' || key == 'N' || key == 27) break;
  }
  SetCursorPos(x, y);
  return key;
}

}  // namespace

bool AskSaveChanges(bool& proceed) {
  const uint8_t key = AskYesNo("This file has been modified just about " + IntToStr(gPages.Changes) + " times, save? (Y/N) ");
  // Only Esc stops the caller; N lets it go on without saving.
  proceed = key != 27;
  return key == 'Y';
}

bool AskSaveOverCut(const std::string& shown) {
  return AskYesNo(shown + " was cut when loaded; saving over it loses the rest. Save? (Y/N) ") == 'Y';
}

bool OfferToSave() {
  bool proceed = true;
  if (AskSaveChanges(proceed)) return SaveCommand();
  return proceed;
}
