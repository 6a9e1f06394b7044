#include "editor/core/draw_mode.h"

#include <string>

#include "editor/core/char_sets.h"
#include "editor/core/colour_chooser.h"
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

DrawModeState gDrawMode;

namespace {

// One use of draw mode.
struct Pen {
  LineTypes types;
  int pending = 0;
  uint8_t lastKey = scan::Right;
  bool previousVertical = false, previousHorizontal = false;
};

void DrawStatusLine(const Pen& pen) {
  ShowPosition();
  const uint8_t st = StatusAttr();
  std::string head = "DRAWMODE - LineStyle : ";
  head += static_cast<char>(JoinChar(StyleOfTypes(pen.types.vertical, pen.types.horizontal), 15));
  head += "  ";
  int x = PutStatusText(12, head, st);
  x = PutStatusText(x, " COLOR ", CurrentAttr());
  x = PutStatusText(x, " ALT - H for help", st);
  while (x <= kScreenCols) x = PutStatusText(x, " ", st);
}

int DirectionOf(uint8_t scanCode) {
  switch (scanCode) {
    case scan::Up: return kJoinUp;
    case scan::Down: return kJoinDown;
    case scan::Left: return kJoinLeft;
    case scan::Right: return kJoinRight;
    default: return 0;
  }
}

uint8_t MarkerOf(uint8_t scanCode) {
  switch (scanCode) {
    case scan::Up: return '^';
    case scan::Down: return 'v';
    case scan::Left: return '<';
    default: return '>';
  }
}

// The pen moves only where the cursor can: not above the page's first
// line, not below its last, not past the row's ends.
bool CanMove(uint8_t scanCode) {
  const int x = CursorX(), y = CursorY();
  const Viewport& v = View();
  switch (scanCode) {
    case scan::Up: return !(y == v.FirstRow && Current().Top == 1);
    case scan::Down: return !(y == v.LastRow && LineOfRow(y) >= Current().Lines);
    case scan::Left: return x > 1;
    case scan::Right: return x < kScreenCols;
    default: return false;
  }
}

void Step(Pen& pen, uint8_t scanCode) {
  const int direction = DirectionOf(scanCode);
  DrawStepInput in;
  in.cell = GetChar(CursorX(), CursorY());
  in.pending = pen.pending;
  in.direction = direction;
  in.pen = pen.types;
  in.previousVertical = pen.previousVertical;
  in.previousHorizontal = pen.previousHorizontal;
  TypeChar(DrawStepChar(in));
  MoveCursor(scanCode, true);
  pen.pending = OppositeJoin(direction);
  pen.previousVertical = direction == kJoinUp || direction == kJoinDown;
  pen.previousHorizontal = !pen.previousVertical;
  pen.lastKey = scanCode;
}

void SelectStyle(Pen& pen, int style) {
  pen.types = TypesOfStyle(style);
  gSession.CurrentCharSet = style;
  ShowTopRow();
  DrawStatusLine(pen);
}

bool RunDrawMode() {
  DrawMode();
  return true;
}

}  // namespace

void ResetDrawMode() { gDrawMode = DrawModeState{}; }

void DrawMode() {
  const int page = gPages.CurrentPage;
  const uint16_t shape = GetCursorShape();
  ShowCursor(false);
  SaveUndo(page, false);
  const bool insert = gEditor.INSERT;
  gEditor.INSERT = false;
  if (gEditor.ADAPTINDRAW) {
    const int style = LowestStyleOf(GetChar(CursorX(), CursorY()));
    if (style != 0) {
      gSession.CurrentCharSet = style;
      ShowTopRow();
    }
  }
  Pen pen;
  pen.types = gSession.CurrentCharSet >= 1 && gSession.CurrentCharSet <= 4 ? TypesOfStyle(gSession.CurrentCharSet) : gDrawMode.types;
  DrawStatusLine(pen);
  ++gPages.Changes;
  for (;;) {
    ShowPosition();
    PrepareRescues();
    const int x = CursorX(), y = CursorY();
    const Cell under = GetCell(x, y);
    PutCell(x, y, MakeCell(MarkerOf(pen.lastKey), static_cast<uint8_t>(0x80 | 15 | (gEditor.CURRENTBG & 7) << 4)));
    const int key = ReadModalKey();
    PutCell(x, y, under);
    if (key == 27) {
      Undo(page);
      break;
    }
    if (key == 13) break;
    if (key < 256) continue;
    if (PlayMacroKey(key)) continue;
    const uint8_t sc = static_cast<uint8_t>(key - 256);
    if (sc == scan::AltD) break;
    if (sc == scan::AltF || sc == scan::AltB) {
      if (sc == scan::AltF)
        ChooseColor('F', gEditor.CURRENTFG);
      else
        ChooseColor('B', gEditor.CURRENTBG);
      DrawStatusLine(pen);
    } else if (sc == scan::AltH || sc == scan::F1) {
      RequestHelp("DrawMode");
    } else if (sc >= scan::Alt1 && sc <= scan::Alt1 + 3) {
      SelectStyle(pen, sc - scan::Alt1 + 1);
    } else if (DirectionOf(sc) != 0 && CanMove(sc)) {
      Step(pen, sc);
    }
  }
  gDrawMode.types = pen.types;
  gEditor.INSERT = insert;
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  SetCursorShape(shape >> 8, shape & 0xFF);
}

void RegisterDrawModeCommands() {
  RegisterCommands({
      {CommandId::DrawMode, RunDrawMode, "draw mode"},
  });
}
