#include "editor/core/paint_mode.h"

#include <string>

#include "editor/core/ascii_chart.h"
#include "editor/core/colour_chooser.h"
#include "editor/core/colour_commands.h"
#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "common/screen_access.h"
#include "editor/core/help_request.h"
#include "editor/core/modal_keys.h"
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
  const uint8_t back = static_cast<uint8_t>(16 * gEditor.STATBG);
  for (const Toggle& t : toggles) PutStatusText(t.column, t.name, static_cast<uint8_t>(back + (t.on ? 15 : 8)));
  // The capitals read as the hotkeys.
  for (int c = 46; c <= kScreenCols; ++c) {
    const uint8_t ch = GetChar(c, y);
    if (ch >= 'A' && ch <= 'Z') PutAttr(c, y, static_cast<uint8_t>(back + 13));
  }
}

void Toggle(int key) {
  switch (key) {
    case 'P': gPaint.Paint = !gPaint.Paint; break;
    case 'C': gPaint.Char = !gPaint.Char; break;
    case 'F': gPaint.Fore = !gPaint.Fore; break;
    case 'B': gPaint.Back = !gPaint.Back; break;
    case 'H':
      gPaint.Hi = !gPaint.Hi;
      if (gPaint.Hi) gPaint.Lo = false;
      break;
    case 'L':
      gPaint.Lo = !gPaint.Lo;
      if (gPaint.Lo) gPaint.Hi = false;
      break;
    default: return;
  }
  DrawStatusLine();
}

// An extended key; false when it ends paint mode.
bool PaintExtendedKey(uint8_t sc) {
  ShowPosition();
  switch (sc) {
    case scan::AltP: return false;
    case scan::AltA: ColorChooser(gEditor.CURRENTFG, gEditor.CURRENTBG); break;
    case scan::AltF: ChooseColor('F', gEditor.CURRENTFG); break;
    case scan::AltB: ChooseColor('B', gEditor.CURRENTBG); break;
    case scan::AltG: GetCursorColor(); break;
    case scan::AltC: AsciiChart(gPaint.PaintChar, true); break;
    case scan::AltH:
    case scan::F1: RequestHelp("PaintMode"); break;
    case scan::Up:
    case scan::Down:
    case scan::Left:
    case scan::Right: MoveCursor(sc, true); return true;
    default: return true;
  }
  DrawStatusLine();
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  return true;
}

bool RunPaintMode() {
  PaintMode();
  return true;
}

}  // namespace

void ResetPaint() { gPaint = PaintToggles{}; }

void PaintCell() {
  const int x = CursorX(), y = CursorY();
  if (gPaint.Fore) SetCellFore(x, y, gEditor.CURRENTFG);
  if (gPaint.Back) SetCellBack(x, y, gEditor.CURRENTBG);
  if (gPaint.Hi) PutAttr(x, y, GetAttr(x, y) | 8);
  if (gPaint.Lo) PutAttr(x, y, GetAttr(x, y) & 0xF7);
  if (gPaint.Char) PutChar(x, y, gPaint.PaintChar);
}

void PaintMode() {
  const int page = gPages.CurrentPage;
  SaveUndo(page, false);
  DrawStatusLine();
  for (;;) {
    if (gPaint.Paint) {
      PaintCell();
      ++gPages.Changes;
    }
    PrepareRescues();
    const int x = CursorX(), y = CursorY();
    const uint8_t under = GetAttr(x, y);
    const bool invert = gEditor.INVERTUNDERCURSOR;
    if (invert) InvertUnderCursor(under);
    const int key = ReadModalKey();
    if (invert) PutAttr(x, y, under);
    if (key == 13) break;
    if (key == 27) {
      Undo(page);
      break;
    }
    if (key == ' ') {
      PaintCell();
      ++gPages.Changes;
    } else if (key < 256) {
      Toggle(key);
    } else if (!PlayMacroKey(key) && !PaintExtendedKey(static_cast<uint8_t>(key - 256))) {
      break;
    }
  }
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
}

void RegisterPaintModeCommands() {
  RegisterCommands({
      {CommandId::PaintMode, RunPaintMode, "paint mode"},
  });
}
