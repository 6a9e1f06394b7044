/*
 * Runs paint mode as a key-table loop. Each key is looked up in the paint bindings and run through
 * the command table, where P C F B H L flip the toggles that PaintCell applies to the cell under
 * the cursor. The picture is saved for undo on entry and given back with Undo when the mode ends
 * by cancel. The status line is redrawn after each command except painting and cursor movement. It
 * shows the colour, the paint character and which toggles are on.
 */
#include "editor/core/paint_mode.h"

#include <string>

#include "editor/core/ascii_chart.h"
#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "common/screen_access.h"
#include "editor/core/key_table.h"
#include "editor/core/key_wait.h"
#include "editor/core/page_store.h"
#include "editor/core/rescue_files.h"
#include "editor/core/status_line.h"
#include "editor/core/typing.h"
#include "platform/key_codes.h"

PaintToggles gPaint;

namespace {

void DrawStatusLine() {
  ShowPosition();
  const uint8_t st = StatusAttr();
  const int y = View().StatusRow;
  PutStatusText(12, "PAINTMODE - CR to exit  ", st);
  for (int x = 36; x <= kScreenCols; ++x) PutCell(x, y, MakeCell(' ', st));
  int x = PutStatusText(36, " COLOR ", CurrentAttr());
  x = PutStatusText(x, " >", st);
  PutCell(x++, y, MakeCell(gPaint.PaintChar, st));
  PutStatusText(x, "< ", st);
  struct Toggle {
    int column;
    const char* name;
    bool on;
  };
  const Toggle toggles[] = {{48, "Paint", gPaint.Paint}, {55, "Char", gPaint.Char}, {61, "Fore", gPaint.Fore},
                            {67, "Back", gPaint.Back},   {73, "Hi", gPaint.Hi},     {77, "Lo", gPaint.Lo}};
  // Toggles that are on show white and toggles that are off show dark grey on the status
  // background. With STATBG 1 these are 0x1F and 0x18.
  const uint8_t back = static_cast<uint8_t>(16 * gEditor.STATBG);
  for (const Toggle& t : toggles) PutStatusText(t.column, t.name, static_cast<uint8_t>(back + (t.on ? 15 : 8)));
  // The capitals read as the hotkeys.
  for (int c = 46; c <= kScreenCols; ++c) {
    const uint8_t ch = GetChar(c, y);
    if (ch >= 'A' && ch <= 'Z') PutAttr(c, y, static_cast<uint8_t>(back + 13));
  }
}

// P C F B H L: what a painted cell gets.
bool Toggle(CommandArg& arg) {
  switch (arg.character) {
    case 'P': gPaint.Paint = !gPaint.Paint; break;
    case 'C': gPaint.Char = !gPaint.Char; break;
    case 'F': gPaint.Fore = !gPaint.Fore; break;
    case 'B': gPaint.Back = !gPaint.Back; break;
    // Hi and Lo exclude each other: turning one on turns the other off, and turning it off leaves
    // the other as it is.
    case 'H':
      gPaint.Hi = !gPaint.Hi;
      if (gPaint.Hi) gPaint.Lo = false;
      break;
    case 'L':
      gPaint.Lo = !gPaint.Lo;
      if (gPaint.Lo) gPaint.Hi = false;
      break;
    // Any other character returns false.
    default: return false;
  }
  return true;
}

bool PaintHere() {
  PaintCell();
  // Each painted cell counts as one change.
  ++gPages.Changes;
  return true;
}

bool PaintCharChart() { return AsciiChart(gPaint.PaintChar, true); }

// Enter and Alt-P leave with kKeep. Esc leaves with kCancel, which PaintMode answers with Undo.
constexpr KeyBinding kPaintBindings[] = {
    {13, CommandId::LeaveMode, kKeep},
    {27, CommandId::LeaveMode, kCancel},
    {ExtKey(scan::AltP), CommandId::LeaveMode, kKeep},
    {' ', CommandId::PaintCell},
    {'P', CommandId::PaintToggle},
    {'C', CommandId::PaintToggle},
    {'F', CommandId::PaintToggle},
    {'B', CommandId::PaintToggle},
    {'H', CommandId::PaintToggle},
    {'L', CommandId::PaintToggle},
    {ExtKey(scan::AltA), CommandId::AdaptColour},
    {ExtKey(scan::AltF), CommandId::ChooseForeground},
    {ExtKey(scan::AltB), CommandId::ChooseBackground},
    {ExtKey(scan::AltG), CommandId::TakeCursorColours},
    {ExtKey(scan::AltC), CommandId::PaintCharChart},
    {ExtKey(scan::Up), CommandId::CursorUp},
    {ExtKey(scan::Down), CommandId::CursorDown},
    {ExtKey(scan::Left), CommandId::CursorLeft},
    {ExtKey(scan::Right), CommandId::CursorRight},
};

constexpr KeyTable kPaintKeys{"PaintMode", kPaintBindings, true};

// The status line shows what the other commands may have changed (colours,
// toggles, the paint character).
bool LeavesStatusAsItIs(CommandId id) {
  return id == CommandId::PaintCell || id == CommandId::CursorUp || id == CommandId::CursorDown ||
         id == CommandId::CursorLeft || id == CommandId::CursorRight;
}

}  // namespace

void ResetPaint() { gPaint = PaintToggles{}; }

void PaintCell() {
  const int x = CursorX(), y = CursorY();
  // Fore and Back are applied before Hi/Lo, so Hi works on the new attribute: foreground 1 with Hi
  // becomes 9. Lo clears bit 3 with 0xF7.
  if (gPaint.Fore) SetCellFore(x, y, gEditor.CURRENTFG);
  if (gPaint.Back) SetCellBack(x, y, gEditor.CURRENTBG);
  if (gPaint.Hi) PutAttr(x, y, GetAttr(x, y) | 8);
  if (gPaint.Lo) PutAttr(x, y, GetAttr(x, y) & 0xF7);
  if (gPaint.Char) PutChar(x, y, gPaint.PaintChar);
}

void PaintMode() {
  const int page = gPages.CurrentPage;
  // This undo copy is what Esc goes back to; cells painted within the mode are not saved one by
  // one.
  SaveUndo(page, false);
  DrawStatusLine();
  KeyWaitOptions wait;
  wait.cursorMark = InvertedCursorCell;
  ModeScope mode;
  while (mode.Running()) {
    // With Paint on, the cell under the cursor is painted before each key, so the starting cell
    // and each cell entered get painted.
    if (gPaint.Paint) PaintHere();
    PrepareRescues();
    const int key = WaitForModeKey(kPaintKeys, wait);
    // An extended key shows the position before it acts.
    if (key >= 256) ShowPosition();
    const KeyBinding* binding = FindBinding(kPaintKeys, key);
    if (binding == nullptr) continue;
    RunBinding(*binding, key);
    // After a command that ends the mode, nothing is redrawn.
    if (!mode.Running() || LeavesStatusAsItIs(binding->command)) continue;
    DrawStatusLine();
    SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  }
  // Only a cancel takes the picture back; Enter and Alt-P keep it.
  if (mode.End() == ModeEnd::Cancel) Undo(page);
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
}

void RegisterPaintModeCommands() {
  RegisterCommands({
      {CommandId::PaintMode, NoArg<PaintMode>, "paint mode"},
      {CommandId::PaintToggle, Toggle, "paint mode: toggle what a cell gets"},
      {CommandId::PaintCell, NoArg<PaintHere>, "paint mode: paint the cell"},
      {CommandId::PaintCharChart, NoArg<PaintCharChart>, "paint mode: choose the paint character"},
  });
}
