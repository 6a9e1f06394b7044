/*
 * Blanks the screen until a key arrives, redrawing a boxed message at a random spot every three
 * seconds while sleeping in between. Before it starts, it saves the cursor position and shape, the
 * text attribute and the screen rows down to the status row. It restores all of these afterwards,
 * so the editor resumes exactly as it was.
 */
#include "editor/core/screen_blanker.h"

#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/key_wait.h"
#include "editor/core/page_store.h"
#include "editor/core/typing.h"
#include "platform/bios.h"
#include "platform/console.h"
#include "platform/machine.h"

namespace {
constexpr int kBoxMoveMs = 3000;
}

void ScreenBlanker() {
  Randomize();
  const int rows = View().StatusRow;
  const int cx = CursorX(), cy = CursorY();
  const uint16_t shape = GetCursorShape();
  const uint8_t attr = TextAttr();
  SaveRect(4, 1, 1, kScreenCols, rows);
  ShowCursor(false);
  // The outer loop draws the box afresh each time the inner wait runs out without a key.
  while (!KeyWaiting()) {
    FullWindow();
    SetTextColors(14, 0);
    ClrScr();
    const int x = 1 + RandomInt(57);
    const int y = 1 + RandomInt(rows - 7);
    SetTextColors(gEditor.SUBMENUFG, gEditor.SUBMENUBG);
    DrawBox(x, y, x + 19, y + 3);
    SetWindow(x + 1, y + 1, x + 18, y + 2);
    ClrScr();
    FullWindow();
    PutText(x + 1, y + 1, " PRESS ANY KEY TO");
    PutText(x + 1, y + 2, " RETURN TO TXQ...");
    // Asleep until a key comes or the box moves on.
    const int64_t until = NowMs() + kBoxMoveMs;
    while (!KeyWaiting() && NowMs() < until) IdleWait(static_cast<int>(until - NowMs()));
  }
  // Counts the wake-up as the last key and drains it, so the key reaches no command.
  gKeyWait.LastKeyTime = BiosTicks();
  while (KeyWaiting()) ReadKeyCode();
  RestoreRect(4, false, false);
  FullWindow();
  SetCursorPos(cx, cy);
  // The saved shape holds the start line in its high byte and the end line in its low byte.
  SetCursorShape(shape >> 8, shape & 0xFF);
  SetTextAttr(attr);
}
