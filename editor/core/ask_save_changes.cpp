/*
 * Asks yes/no questions on the status row and turns the answer into whether the caller may go on.
 * ReadYesNoKey filters the keys, AskYesNo writes the question and puts the cursor back, and
 * OfferToSave runs the Save command on Y.
 */
#include "editor/core/ask_save_changes.h"

#include "editor/core/command_table.h"
#include "common/screen_access.h"
#include "common/text_utils.h"
#include "editor/core/key_wait.h"
#include "editor/core/page_store.h"
#include "editor/core/status_line.h"
#include "platform/console.h"

uint8_t ReadYesNoKey() {
  for (;;) {
    const int k = WaitForKey({});
    if (k > 255) continue;  // extended keys do not answer
    const uint8_t key = UpCaseChar(static_cast<uint8_t>(k));
    // Esc (27) counts as an answer so the caller can cancel.
    if (key == 'Y' || key == 'N' || key == 27) return key;
  }
}

uint8_t AskYesNo(const std::string& question) {
  const int x = CursorX(), y = CursorY();
  ClearStatusRow();
  WriteStr(question);
  ShowCursor(true);
  const uint8_t key = ReadYesNoKey();
  SetCursorPos(x, y);
  return key;
}

bool AskSaveChanges(bool& proceed) {
  const uint8_t key = AskYesNo("This file has been modified just about " + IntToStr(gPages.Changes) + " times, save? (Y/N) ");
  // N also lets the caller go on, without saving; only Esc stops it.
  proceed = key != 27;
  return key == 'Y';
}

bool OfferToSave() {
  bool proceed = true;
  // On Y the caller goes on only if the Save command returns true.
  if (AskSaveChanges(proceed)) return RunCommand(CommandId::Save);
  return proceed;
}
