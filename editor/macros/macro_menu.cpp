/*
 * Shows a popup listing each macro's number and description and reads keys until Esc. A Ctrl-F key
 * opens a lower box where that macro's description is edited and then its keys are recorded.
 * Recording redraws the stored bytes, reads a key, and either stops, takes back the last key, or
 * appends it through RecordMacroKey, beeping when there is no room. An extended key is stored as a
 * 0 byte and its scan code, and a shifted space as 255. Cursor position, text attribute and cursor
 * shape are saved on entry and restored on exit.
 */
#include "editor/macros/macro_menu.h"

#include <algorithm>
#include <string_view>

#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/line_input.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "common/text_utils.h"
#include "editor/core/char_sets.h"
#include "editor/macros/macros.h"
#include "platform/console.h"
#include "platform/key_codes.h"

namespace {

constexpr int kLeft = 4, kTop = 3, kRight = 76, kBottom = 16;
constexpr int kSlot = 4;
constexpr int kBoxTop = 18, kBoxBottom = 22, kBoxSlot = 6;
constexpr int kKeysColumn = 6, kKeysRow = 21;
constexpr int kPromptRow = 15;
constexpr std::string_view kPrompt = " Press the F-key to assign (Esc to quit): ";
constexpr int kListColour = 14;
constexpr int kKeyColour = 15, kScanColour = 3;
constexpr int kRefusedBeepMs = 40;
// The room a macro has: bytes, and keys (an extended key counts once).
constexpr size_t kMostBytes = 99;
constexpr int kMostKeys = 62;

int MacroNumberOf(int key) {
  // Counts scan codes from Ctrl-F1, so 256 + CtrlF1 gives 1 and the next nine codes give 2..10;
  // any key outside 1..kMacroCount gives 0, which the menu ignores.
  const int n = key - 256 - scan::CtrlF1 + 1;
  return n >= 1 && n <= kMacroCount ? n : 0;
}

void ListMacros() {
  const uint8_t attr = AttrOf(kListColour, gEditor.SUBMENUBG);
  for (int n = 1; n <= kMacroCount; ++n) {
    // Macro n goes on row kTop + n, so macro 1 is on row 4.
    const int y = kTop + n;
    const std::string line =
        " C-F" + PadLeft(IntToStr(n), 2, ' ') + ": " + gMacros.table[static_cast<size_t>(n - 1)].description;
    // The rest of the row is padded with blanks so that a shorter description fully covers a
    // longer one drawn earlier.
    const int end = PutTextAt(kLeft + 1, y, line, attr, kRight - 1);
    for (int x = end; x < kRight; ++x) PutCell(x, y, MakeCell(' ', attr));
  }
  // The row above the prompt is blanked, and so is the prompt row after its text, which removes
  // the "CTRL-Fn" that EditMacro wrote there.
  for (int x = kLeft + 1; x < kRight; ++x) PutCell(x, kPromptRow - 1, MakeCell(' ', attr));
  const int end = PutTextAt(kLeft + 1, kPromptRow, kPrompt, attr, kRight - 1);
  for (int x = end; x < kRight; ++x) PutCell(x, kPromptRow, MakeCell(' ', attr));
  SetCursorPos(end, kPromptRow);
}

// The recorded bytes from column 6 of the box's last row: a 0 is not shown,
// the scan code after it is, in cyan; the cursor stands after them.
void ShowKeys(const std::string& keys) {
  const uint8_t plain = AttrOf(kKeyColour, gEditor.SUBMENUBG), scanCode = AttrOf(kScanColour, gEditor.SUBMENUBG);
  int x = kKeysColumn;
  bool afterZero = false;
  for (const char c : keys) {
    if (c == '\0') {
      afterZero = true;
      continue;
    }
    // Bytes past the box's right edge are not drawn; x stops at kRight, so the clearing loop below
    // does nothing.
    if (x < kRight) PutCell(x++, kKeysRow, MakeCell(static_cast<uint8_t>(c), afterZero ? scanCode : plain));
    afterZero = false;
  }
  for (int c = x; c < kRight; ++c) PutCell(c, kKeysRow, MakeCell(' ', plain));
  // The min keeps the cursor inside the box when the keys fill the row.
  SetCursorPos(std::min(x, kRight - 1), kKeysRow);
}

void OpenBox() {
  // The screen under the box is kept in slot 6, and EditMacro puts it back with RestoreRect.
  SaveRect(kBoxSlot, kLeft, kBoxTop, kRight, kBoxBottom);
  SetTextColors(gEditor.SUBMENUFG, gEditor.SUBMENUBG);
  DrawFrameWindow(kLeft, kBoxTop, kRight, kBoxBottom);
  ClrScr();
  FullWindow();
}

void ClearBox() {
  SetTextColors(gEditor.SUBMENUFG, gEditor.SUBMENUBG);
  // The window is set to the inside of the frame, so ClrScr wipes the old text but leaves the
  // border.
  SetWindow(kLeft + 1, kBoxTop + 1, kRight - 1, kBoxBottom - 1);
  ClrScr();
  FullWindow();
}

void Record(Macro& m) {
  ClearBox();
  PutTextAt(kLeft + 1, kBoxTop + 1, " Enter a keystrokesequence (CTRL+ENTER to quit, SH+BS to back):", TextAttr(),
            kRight - 1);
  PutTextAt(kLeft + 1, kBoxTop + 2, " (Ctrl-J quits and Alt+BS backs in every terminal)", TextAttr(), kRight - 1);
  RestoreCursor();
  // The keys are redrawn on each pass, so a taken-back key disappears from the row at once.
  for (;;) {
    ShowKeys(m.keys);
    const int key = ReadKey();
    if (EndsRecording(key)) break;
    if (!RecordMacroKey(m.keys, key, ShiftHeld())) MacroBeep(kRefusedBeepMs);
  }
  ShowCursor(false);
}

// Editing the description, then the recording; Esc in the description
// leaves the macro as it was.
void EditMacro(int n) {
  Macro& m = gMacros.table[static_cast<size_t>(n - 1)];
  // The chosen macro's name is written after the prompt so that it stays visible above the box.
  PutTextAt(kLeft + 1 + static_cast<int>(kPrompt.size()), kPromptRow, "CTRL-F" + IntToStr(n),
            AttrOf(kListColour, gEditor.SUBMENUBG), kRight - 1);
  OpenBox();
  PutTextAt(kLeft + 1, kBoxTop + 1, " Enter description for the macro:", TextAttr(), kRight - 1);
  std::string text = m.description;
  // The description is edited on the same row where the keys are later shown.
  const int key = EditTextAt(kKeysColumn, kKeysRow, text, static_cast<int>(kMacroDescriptionChars));
  if (key != 27) {
    // A new description starts a new macro.
    if (text != m.description) m.keys.clear();
    // The substr keeps the description within kMacroDescriptionChars.
    m.description = text.substr(0, kMacroDescriptionChars);
    Record(m);
  }
  RestoreRect(kBoxSlot, false, false);
}

}  // namespace

bool EndsRecording(int key) { return key == 10; }

bool TakesBack(int key, bool shift) { return (key == 8 && shift) || key == 256 + scan::AltBackspace; }

bool RecordMacroKey(std::string& keys, int key, bool shift) {
  // A take-back on empty keys removes nothing and still returns true, so it never beeps.
  if (TakesBack(key, shift)) {
    // An extended key goes as a whole.
    if (!keys.empty()) keys.pop_back();
    // With "A\0H" the first pop leaves "A\0", and this one leaves "A".
    if (!keys.empty() && keys.back() == '\0') keys.pop_back();
    return true;
  }
  // Room is checked before the key is added: with 62 keys recorded, one more is refused even when
  // the bytes are fewer than 99.
  if (keys.size() >= kMostBytes || MacroKeyCount(keys) >= kMostKeys) return false;
  // An extended key such as 256 + scan code is stored as two bytes, 0 and then the scan code.
  if (key >= 256) {
    keys += '\0';
    keys += static_cast<char>(key - 256);
  } else if (key == ' ') {
    // Shift-Space is stored as byte 255 so that it can be told apart from a plain space.
    keys += static_cast<char>(shift ? 255 : ' ');
  } else if (((key >= '0' && key <= '9') || key == '+') && CharSetKeysActive()) {
    // While the character-set keys are active, digits and '+' are stored as the character
    // CharForKey maps them to.
    keys += static_cast<char>(CharForKey(static_cast<uint8_t>(key)));
  } else {
    keys += static_cast<char>(key);
  }
  return true;
}

void MacroMenu() {
  // These are saved so that the editor's cursor and colours come back after the popup closes.
  const int cx = CursorX(), cy = CursorY();
  const uint8_t savedAttr = TextAttr();
  const uint16_t shape = GetCursorShape();
  ShowCursor(false);
  OpenPopup(kLeft, kTop, kRight, kBottom, kSlot, gEditor.SUBMENUFG, gEditor.SUBMENUBG, "MACRO");
  for (;;) {
    ListMacros();
    const int key = ReadKey();
    if (key == 27) break;
    if (const int n = MacroNumberOf(key); n != 0) EditMacro(n);
  }
  ClosePopup(kSlot);
  SetTextAttr(savedAttr);
  // The saved shape holds two bytes, which are split back into SetCursorShape's two arguments.
  SetCursorShape(shape >> 8, shape & 0xFF);
  SetCursorPos(cx, cy);
}
