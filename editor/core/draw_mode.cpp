/*
 * Draw mode makes the arrow keys a pen that types box-drawing characters joined to whatever is
 * already under the cursor. DrawMode saves an undo copy, turns insert off and takes the pen's line
 * types from character sets 1..4, or else from the types kept from the last run. It then loops on
 * its own key table, whose DrawLineStyle and DrawStep commands act on gDrawMode.pen. Esc brings
 * back the undo copy, and every exit restores insert mode, the text colours and the cursor shape.
 */
#include "editor/core/draw_mode.h"

#include <string>

#include "editor/core/char_sets.h"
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

DrawModeState gDrawMode;

namespace {

void DrawStatusLine(const DrawPen& pen) {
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

// Any key other than the four arrows gives 0, which PenStep refuses.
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

// The character typed comes from the cell's current character, the join left pending by the last
// step, the new direction, the pen's types and whether the last step was vertical or horizontal.
// Typing happens before the cursor moves, so the character lands in the cell being left.
void Step(DrawPen& pen, uint8_t scanCode) {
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
  // The next cell starts with the join that faces back toward the cell just drawn, so the line
  // stays connected.
  pen.pending = OppositeJoin(direction);
  pen.previousVertical = direction == kJoinUp || direction == kJoinDown;
  pen.previousHorizontal = !pen.previousVertical;
  pen.lastKey = scanCode;
}

// Alt-1..Alt-4: the line style of the pen and of the character set.
bool SelectStyle(CommandArg& arg) {
  DrawPen& pen = gDrawMode.pen;
  pen.types = TypesOfStyle(arg.number);
  // The character set is changed too, so that the top row and the pen show the same style; the key
  // table only passes the values 1..4.
  gCharSet.CurrentCharSet = arg.number;
  ShowTopRow();
  return true;
}

// An arrow key: a step of the pen where the cursor can move.
bool PenStep(CommandArg& arg) {
  const uint8_t sc = static_cast<uint8_t>(arg.number);
  // When the key is not an arrow, or the cursor is at an edge, the pen keeps its pending join and
  // its lastKey.
  if (DirectionOf(sc) == 0 || !CanMove(sc)) return false;
  Step(gDrawMode.pen, sc);
  return true;
}

// While draw mode waits the pen shows as an arrow the way it went last.
Cell PenMark(Cell) {
  // The attribute is the blink bit, a bright white foreground and the current background in the
  // high nibble; for example, CURRENTBG 1 gives 0x9F.
  return MakeCell(MarkerOf(gDrawMode.pen.lastKey), static_cast<uint8_t>(0x80 | 15 | (gEditor.CURRENTBG & 7) << 4));
}

constexpr KeyBinding kDrawBindings[] = {
    {27, CommandId::LeaveMode, kCancel},
    {13, CommandId::LeaveMode, kKeep},
    {ExtKey(scan::AltD), CommandId::LeaveMode, kKeep},
    {ExtKey(scan::AltF), CommandId::ChooseForeground},
    {ExtKey(scan::AltB), CommandId::ChooseBackground},
    {ExtKey(scan::Alt1 + 0), CommandId::DrawLineStyle, ArgNumber(1)},
    {ExtKey(scan::Alt1 + 1), CommandId::DrawLineStyle, ArgNumber(2)},
    {ExtKey(scan::Alt1 + 2), CommandId::DrawLineStyle, ArgNumber(3)},
    {ExtKey(scan::Alt1 + 3), CommandId::DrawLineStyle, ArgNumber(4)},
    {ExtKey(scan::Up), CommandId::DrawStep, ArgNumber(scan::Up)},
    {ExtKey(scan::Down), CommandId::DrawStep, ArgNumber(scan::Down)},
    {ExtKey(scan::Left), CommandId::DrawStep, ArgNumber(scan::Left)},
    {ExtKey(scan::Right), CommandId::DrawStep, ArgNumber(scan::Right)},
};

constexpr KeyTable kDrawKeys{"DrawMode", kDrawBindings, true};

}  // namespace

void ResetDrawMode() { gDrawMode = DrawModeState{}; }

void DrawMode() {
  const int page = gPages.CurrentPage;
  const uint16_t shape = GetCursorShape();
  ShowCursor(false);
  SaveUndo(page, false);
  const bool insert = gEditor.INSERT;
  // Insert is switched off while the pen types, and the saved flag is put back when the mode ends.
  gEditor.INSERT = false;
  if (gEditor.ADAPTINDRAW) {
    // With ADAPTINDRAW the line style of the character under the cursor becomes the current set; 0
    // means it has none, and the set is left alone.
    const int style = LowestStyleOf(GetChar(CursorX(), CursorY()));
    if (style != 0) {
      gCharSet.CurrentCharSet = style;
      ShowTopRow();
    }
  }
  DrawPen& pen = gDrawMode.pen;
  // Each run starts with a fresh pen: no pending join, lastKey Right, and no previous direction.
  pen = DrawPen{};
  pen.types = gCharSet.CurrentCharSet >= 1 && gCharSet.CurrentCharSet <= 4 ? TypesOfStyle(gCharSet.CurrentCharSet) : gDrawMode.types;
  DrawStatusLine(pen);
  ++gPages.Changes;
  KeyWaitOptions wait;
  wait.cursorMark = PenMark;
  ModeScope mode;
  while (mode.Running()) {
    ShowPosition();
    PrepareRescues();
    const int key = WaitForModeKey(kDrawKeys, wait);
    // The status line shows the colours and the style as they are now.
    if (RunKey(kDrawKeys, key) && mode.Running()) DrawStatusLine(pen);
  }
  // With Esc, the undo copy saved on entry replaces the page.
  if (mode.End() == ModeEnd::Cancel) Undo(page);
  // The style is kept even after Esc, so the next draw mode starts with it whenever the current
  // set is not 1..4.
  gDrawMode.types = pen.types;
  gEditor.INSERT = insert;
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  SetCursorShape(shape >> 8, shape & 0xFF);
}

void RegisterDrawModeCommands() {
  RegisterCommands({
      {CommandId::DrawMode, NoArg<DrawMode>, "draw mode"},
      {CommandId::DrawLineStyle, SelectStyle, "draw mode: line style"},
      {CommandId::DrawStep, PenStep, "draw mode: a step of the pen"},
  });
}
