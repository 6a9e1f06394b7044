#include "formats/ask_save_changes.h"

#include <string>

#include "core/common/keyboard.h"
#include "core/common/screen_access.h"
#include "core/common/text_utils.h"
#include "core/page_store.h"
#include "core/status_line.h"
#include "formats/save_command.h"
#include "platform/console.h"

bool AskSaveChanges(bool& proceed) {
  const int x = CursorX(), y = CursorY();
  ClearStatusRow();
  WriteStr("This file has been modified just about " + IntToStr(gPages.Changes) + " times, save? (Y/N) ");
  ShowCursor(true);
  uint8_t key = 0;
  for (;;) {
    key = ReadKeyCode();
    if (key == 0) {
      ReadKeyCode();  // extended keys do not answer
      continue;
    }
    key = UpCaseChar(key);
    if (key == 'Y' || key == 'N' || key == 27) break;
  }
  SetCursorPos(x, y);
  proceed = key != 27;
  return key == 'Y';
}

bool OfferToSave() {
  bool proceed = true;
  if (AskSaveChanges(proceed)) return SaveCommand();
  return proceed;
}
