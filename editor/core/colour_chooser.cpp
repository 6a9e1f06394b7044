/*
 * Holds the two colour choosers. Each is a mode loop that draws a marker, waits for a key, erases
 * the marker and runs the command bound to the key. The commands registered here change only
 * gColourChooser. ChooseColor and ColorChooser fill it from the caller's colours before the loop,
 * and read it back afterwards only when the mode ended with Keep (Enter); Esc ends with Cancel and
 * leaves the colours alone. The palette draws on the status row, and the grid in a popup kept in
 * slot 4.
 */
#include "editor/core/colour_chooser.h"

#include <string>

#include "common/editor_state.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/command_table.h"
#include "editor/core/key_table.h"
#include "editor/core/key_wait.h"
#include "editor/core/page_store.h"
#include "editor/core/picture_meta.h"
#include "editor/core/status_line.h"
#include "editor/core/typing.h"
#include "platform/console.h"
#include "platform/key_codes.h"

ColourChooserState gColourChooser;

namespace {

constexpr uint8_t kFullBlock = 219;
constexpr int kSwatchColumn = 20;  // colour c: columns 20 + 3c .. 22 + 3c
constexpr int kBlinkColumn = 69;

void Swatch(int c) {
  // Three full blocks in colour c on black: colour 4 fills columns 32 to 34 of the status row.
  for (int i = 0; i < 3; ++i) PutCell(kSwatchColumn + 3 * c + i, View().StatusRow, MakeCell(kFullBlock, static_cast<uint8_t>(c)));
}

// Marks the middle of swatch c: a lower half block in white on c for the
// dark colours, an upper half block in c on black for the bright ones.
void SwatchMarker(int c) {
  // 15 + 16c is white on background c; for c = 3 that is 15 + 48 = 63.
  const Cell marker = c < 8 ? MakeCell(220, static_cast<uint8_t>(15 + 16 * c)) : MakeCell(223, static_cast<uint8_t>(c));
  PutCell(kSwatchColumn + 3 * c + 1, View().StatusRow, marker);
}

// With blink on, the hint's attribute carries the 0x80 bit as well.
void BlinkHint(bool blink) { PutStatusText(kBlinkColumn, "B for Blink", blink ? 0x80 | 15 : 15); }

// --- The grid popup ---

constexpr int kGridSlot = 4;

void DrawGrid(uint8_t blink) {
  for (int b = 0; b < 8; ++b)
    for (int f = 0; f < 16; ++f) {
      // Row b, column f shows foreground f on background b: f 4 and b 2 give 4 + 32 = 36, plus the
      // blink bit when it is passed.
      const uint8_t attr = static_cast<uint8_t>(f + 16 * b) | blink;
      // Three stars at 4f + 9 on row 2b + 5, so GridBox's frame (4f + 8 to 4f + 12, 2b + 4 to 2b +
      // 6) surrounds them.
      for (int i = 0; i < 3; ++i) PutCell(4 * f + 9 + i, 2 * b + 5, MakeCell('*', attr));
    }
}

void GridBox(int f, int b, uint8_t attr) {
  SetTextAttr(attr);
  DrawBox(4 * f + 8, 2 * b + 4, 4 * f + 12, 2 * b + 6);
}

// The keys' commands.

bool PaletteStep(CommandArg& arg) {
  ColourChooserState& c = gColourChooser;
  // Adding count keeps the sum from going negative before %: colour 0 stepped by -1 among 8 gives
  // (0 - 1 + 8) % 8 = 7.
  c.colour = (c.colour + arg.number + c.count) % c.count;
  return true;
}

bool PaletteBlink() {
  ColourChooserState& c = gColourChooser;
  // B changes the blink bit only when it is offered, which it is not for backgrounds or on an iCE
  // page.
  if (!c.blinkOffered) return false;
  c.blink ^= 0x80;
  BlinkHint(c.blink != 0);
  return true;
}

bool GridStep(CommandArg& arg) {
  ColourChooserState& c = gColourChooser;
  switch (arg.number) {
    // Adding count minus one steps back with wrap-around: Up from background 0 gives 7, and Left
    // from foreground 0 gives 15.
    case scan::Up: c.back = (c.back + 7) % 8; break;
    case scan::Down: c.back = (c.back + 1) % 8; break;
    case scan::Left: c.fore = (c.fore + 15) % 16; break;
    case scan::Right: c.fore = (c.fore + 1) % 16; break;
    default: return false;
  }
  return true;
}

bool GridBlink() {
  ColourChooserState& c = gColourChooser;
  c.gridBlink ^= 0x80;
  // On an iCE page the grid shows the bit as bright backgrounds, so it is redrawn; otherwise only
  // the box carries the bit.
  if (c.ice) DrawGrid(c.gridBlink);
  return true;
}

// Enter leaves the mode keeping the choice and Esc leaves it cancelling; the arrows pass their
// step as the command's number.
constexpr KeyBinding kPaletteBindings[] = {
    {13, CommandId::LeaveMode, kKeep},
    {27, CommandId::LeaveMode, kCancel},
    {ExtKey(scan::Left), CommandId::PaletteStep, ArgNumber(-1)},
    {ExtKey(scan::Right), CommandId::PaletteStep, ArgNumber(1)},
    {'B', CommandId::PaletteBlink},
};

constexpr KeyTable kPaletteKeys{"", kPaletteBindings, true};

// Each arrow passes its own scan code, which GridStep switches on.
constexpr KeyBinding kGridBindings[] = {
    {13, CommandId::LeaveMode, kKeep},
    {27, CommandId::LeaveMode, kCancel},
    {ExtKey(scan::Up), CommandId::GridStep, ArgNumber(scan::Up)},
    {ExtKey(scan::Down), CommandId::GridStep, ArgNumber(scan::Down)},
    {ExtKey(scan::Left), CommandId::GridStep, ArgNumber(scan::Left)},
    {ExtKey(scan::Right), CommandId::GridStep, ArgNumber(scan::Right)},
    {'B', CommandId::GridBlink},
};

constexpr KeyTable kGridKeys{"", kGridBindings, true};

}  // namespace

void ResetColourChooser() { gColourChooser = ColourChooserState{}; }

bool ChooseColor(char kind, uint8_t& colour, int count) {
  const bool fore = kind == 'F';
  // The foreground palette always offers 16 colours, whatever count is passed.
  if (fore) count = 16;
  const int cx = CursorX(), cy = CursorY();
  const uint16_t shape = GetCursorShape();
  ClearStatusRow();
  ShowCursor(false);
  PutStatusText(1, fore ? "CHOOSE FOREGROUND: " : "CHOOSE BACKGROUND: ", StatusAttr());
  for (int c = 0; c < count; ++c) Swatch(c);
  // The blink bit is kept apart: the selection is the colour without it. A
  // page in iCE mode has no blink to offer.
  ColourChooserState& c = gColourChooser;
  c.count = count;
  c.blinkOffered = fore && !PageIceColours();
  c.blink = c.blinkOffered ? colour & 0x80 : 0;
  // The foreground drops its blink bit, then the colour is brought into range: background 12 with
  // count 8 gives 4.
  c.colour = (fore ? colour & 0x0F : colour) % count;
  if (c.blinkOffered) BlinkHint(c.blink != 0);
  SetCursorPos(cx, cy);
  if (cy != 1) SetCursorShape(shape >> 8, shape & 0xFF);
  ModeScope mode;
  // The marker is drawn before each key and replaced by the plain swatch after it, so only the
  // current colour carries the marker.
  while (mode.Running()) {
    SwatchMarker(c.colour);
    const int key = WaitForModeKey(kPaletteKeys);
    Swatch(c.colour);
    RunKey(kPaletteKeys, key);
  }
  const bool chosen = mode.End() == ModeEnd::Keep;
  // The blink bit plus the colour: blink on and colour 14 give 0x80 + 14 = 142.
  if (chosen) colour = static_cast<uint8_t>(c.blink + c.colour);
  SetCursorPos(cx, cy);
  SetCursorShape(shape >> 8, shape & 0xFF);
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  return chosen;
}

bool ColorChooser(uint8_t& fg, uint8_t& bg) {
  const int cx = CursorX(), cy = CursorY();
  const uint16_t shape = GetCursorShape();
  ShowCursor(false);
  OpenPopup(7, 3, 73, 21, kGridSlot, gEditor.SUBMENUFG, gEditor.SUBMENUBG,
            "Color Chooser \xFE CR to choose \xFE ESC aborts");
  // On an iCE page the top bit is the bright background: the grid shows it.
  ColourChooserState& c = gColourChooser;
  c.ice = PageIceColours();
  c.fore = fg & 0x0F;
  // The background keeps only bits 0 to 2; fg's top bit becomes the grid's blink.
  c.back = bg & 7;
  c.gridBlink = fg & 0x80;
  DrawGrid(c.ice ? c.gridBlink : 0);
  ModeScope mode;
  while (mode.Running()) {
    // The box is drawn in the menu colours with the blink bit, and erased in the background colour
    // on itself, which hides its lines.
    GridBox(c.fore, c.back, AttrOf(gEditor.SUBMENUFG, gEditor.SUBMENUBG) | c.gridBlink);
    const int key = WaitForModeKey(kGridKeys);
    GridBox(c.fore, c.back, AttrOf(gEditor.SUBMENUBG, gEditor.SUBMENUBG));
    RunKey(kGridKeys, key);
  }
  const bool chosen = mode.End() == ModeEnd::Keep;
  if (chosen) {
    // Blink off with the box at f 10, b 1 gives fg 10 and bg 1.
    fg = static_cast<uint8_t>(c.gridBlink + c.fore);
    bg = static_cast<uint8_t>(c.back);
  }
  ClosePopup(kGridSlot);
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  SetCursorPos(cx, cy);
  SetCursorShape(shape >> 8, shape & 0xFF);
  return chosen;
}

void RegisterColourChooserCommands() {
  // Must run before either chooser is used, since their key tables reach these functions only
  // through the CommandId values.
  RegisterCommands({
      {CommandId::PaletteStep, PaletteStep, "palette: next or previous colour"},
      {CommandId::PaletteBlink, NoArg<PaletteBlink>, "palette: blink"},
      {CommandId::GridStep, GridStep, "colour grid: move the box"},
      {CommandId::GridBlink, NoArg<GridBlink>, "colour grid: blink"},
  });
}
