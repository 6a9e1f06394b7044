/*
 * Reads one key for the modal loops with ordinary characters upper-cased, and replays the macro
 * bound to Ctrl-F1..Ctrl-F10 through the command table.
 */
#include "editor/core/modal_keys.h"

#include "editor/core/command_table.h"
#include "common/keyboard.h"
#include "common/text_utils.h"
#include "editor/core/key_wait.h"
#include "platform/bios.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

int ReadModalKey() {
  const int key = WaitForKey(KeyWaitOptions{});
  return key < 256 ? UpCaseChar(static_cast<uint8_t>(key)) : key;
}

bool PlayMacroKey(int key) {
  if (key < 256 + scan::CtrlF1 || key > 256 + scan::CtrlF1 + 9) return false;
  while (ShiftState(kCtrl)) IdleWait(20);
  // The macro number is the offset from Ctrl-F1 plus one, so Ctrl-F1 plays macro 1 and Ctrl-F1 + 9
  // plays macro 10.
  RunCommand(PlayMacroCommand(key - 256 - scan::CtrlF1 + 1));
  return true;
}
