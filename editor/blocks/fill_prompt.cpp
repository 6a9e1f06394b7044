/*
 * Asks on the status row how a fill should work. AskMode lists the choices and waits for A, C, B
 * or Esc. For C and B, AskChar then reads the fill character. FillPrompt puts the cursor back
 * after each step and sets the drawing colours again before returning.
 */
#include "editor/blocks/fill_prompt.h"

#include <string_view>

#include "editor/core/char_sets.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/text_utils.h"
#include "editor/core/key_wait.h"
#include "editor/core/page_store.h"
#include "editor/core/status_line.h"
#include "platform/bios.h"
#include "platform/console.h"

namespace {

std::string_view KindWord(char kind) {
  switch (kind) {
    case 'B': return "BORDERFILL";
    case 'S': return "SCREENFILL";
    default: return "BLOCKFILL";
  }
}

// An ordinary key's byte; 0 for an extended key, which the prompt ignores.
uint8_t ReadPlainKey() {
  const int key = WaitForKey({});
  return key >= 256 ? 0 : static_cast<uint8_t>(key);
}

uint8_t AskMode(std::string_view word) {
  ClearStatusRow();
  WriteStr(word);
  WriteStr(" - Attribute  Charachter  Both  ESC");
  const int y = View().StatusRow;
  const uint8_t hotkey = static_cast<uint8_t>(13 + 16 * gEditor.STATBG);
  // Capitals from column 11 to the row's end get colour 13 on the status background, as
  // MarkCommandLetters does for the block prompts.
  for (int x = 11; x <= kScreenCols; ++x) {
    const uint8_t ch = GetChar(x, y);
    if (ch >= 'A' && ch <= 'Z') PutAttr(x, y, hotkey);
  }
  // Any other key, extended keys included, is ignored; lowercase letters count through UpCaseChar.
  for (;;) {
    const uint8_t key = UpCaseChar(ReadPlainKey());
    if (key == 'A' || key == 'C' || key == 'B' || key == 27) return key;
  }
}

uint8_t AskChar(std::string_view word) {
  GotoXY(1, View().StatusRow);
  WriteStr(word);
  WriteStr(" - Enter Fillcharachter: ");
  ClrEol();
  ShowCursor(true);
  for (;;) {
    const uint8_t key = ReadPlainKey();
    // An extended key gives 0 and is skipped; any other byte, control keys and Esc included,
    // becomes the fill character.
    if (key == 0) continue;
    // The keypad types the current character set while Num Lock is on.
    if (ShiftState(kNumLock) && ((key >= '0' && key <= '9') || key == '+')) return CharForKey(key);
    return key;
  }
}

}  // namespace

uint8_t FillPrompt(char kind, uint8_t* fillChar) {
  const int cx = CursorX(), cy = CursorY();
  const std::string_view word = KindWord(kind);
  const uint8_t mode = AskMode(word);
  SetCursorPos(cx, cy);
  *fillChar = (mode == 'C' || mode == 'B') ? AskChar(word) : 0;
  SetCursorPos(cx, cy);
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  return mode;
}
