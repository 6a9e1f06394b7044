#include "editor/core/colour_chooser.h"

#include <string>

#include "common/editor_state.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/modal_keys.h"
#include "editor/core/page_store.h"
#include "editor/core/picture_meta.h"
#include "editor/core/status_line.h"
#include "editor/core/typing.h"
#include "platform/console.h"
#include "platform/key_codes.h"

namespace {

constexpr uint8_t kFullBlock = 219;
constexpr int kSwatchColumn = 20;  // colour c: columns 20 + 3c .. 22 + 3c
constexpr int kBlinkColumn = 69;

void Swatch(int c) {
  for (int i = 0; i < 3; ++i) PutCell(kSwatchColumn + 3 * c + i, View().StatusRow, MakeCell(kFullBlock, static_cast<uint8_t>(c)));
}

// Marks the middle of swatch c: a lower half block in white on c for the
// dark colours, an upper half block in c on black for the bright ones.
void SwatchMarker(int c) {
  const Cell marker = c < 8 ? MakeCell(220, static_cast<uint8_t>(15 + 16 * c)) : MakeCell(223, static_cast<uint8_t>(c));
  PutCell(kSwatchColumn + 3 * c + 1, View().StatusRow, marker);
}

void BlinkHint(bool blink) { PutStatusText(kBlinkColumn, "B for Blink", blink ? 0x80 | 15 : 15); }

// --- The grid popup ---

constexpr int kGridSlot = 4;

void DrawGrid(uint8_t blink) {
  for (int b = 0; b < 8; ++b)
    for (int f = 0; f < 16; ++f) {
      const uint8_t attr = static_cast<uint8_t>(f + 16 * b) | blink;
      for (int i = 0; i < 3; ++i) PutCell(4 * f + 9 + i, 2 * b + 5, MakeCell('*', attr));
    }
}

void GridBox(int f, int b, uint8_t attr) {
  SetTextAttr(attr);
  DrawBox(4 * f + 8, 2 * b + 4, 4 * f + 12, 2 * b + 6);
}

}  // namespace

bool ChooseColor(char kind, uint8_t& colour, int count) {
  const bool fore = kind == 'F';
  if (fore) count = 16;
  const int cx = CursorX(), cy = CursorY();
  const uint16_t shape = GetCursorShape();
  ClearStatusRow();
  ShowCursor(false);
  PutStatusText(1, fore ? "CHOOSE FOREGROUND: " : "CHOOSE BACKGROUND: ", StatusAttr());
  for (int c = 0; c < count; ++c) Swatch(c);
  // The blink bit is kept apart: the selection is the colour without it. A
  // page in iCE mode has no blink to offer.
  const bool blinkOffered = fore && !PageIceColours();
  uint8_t blink = blinkOffered ? colour & 0x80 : 0;
  int c = (fore ? colour & 0x0F : colour) % count;
  if (blinkOffered) BlinkHint(blink != 0);
  SetCursorPos(cx, cy);
  if (cy != 1) SetCursorShape(shape >> 8, shape & 0xFF);
  bool chosen = false;
  for (;;) {
    SwatchMarker(c);
    const int key = ReadModalKey();
    Swatch(c);
    if (key == 13) {
      colour = static_cast<uint8_t>(blink + c);
      chosen = true;
      break;
    }
    if (key == 27) break;
    if (PlayMacroKey(key)) continue;
    if (key == 256 + scan::Left) c = c == 0 ? count - 1 : c - 1;
    if (key == 256 + scan::Right) c = c == count - 1 ? 0 : c + 1;
    if (key == 'B' && blinkOffered) {
      blink ^= 0x80;
      BlinkHint(blink != 0);
    }
  }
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
  const bool ice = PageIceColours();
  int f = fg & 0x0F, b = bg & 7;
  uint8_t blink = fg & 0x80;
  DrawGrid(ice ? blink : 0);
  const uint8_t back = static_cast<uint8_t>(gEditor.SUBMENUBG * 16);
  bool chosen = false;
  for (;;) {
    GridBox(f, b, static_cast<uint8_t>(gEditor.SUBMENUFG + back) | blink);
    const int key = ReadModalKey();
    GridBox(f, b, static_cast<uint8_t>(gEditor.SUBMENUBG + back));
    if (key == 13) {
      fg = static_cast<uint8_t>(blink + f);
      bg = static_cast<uint8_t>(b);
      chosen = true;
      break;
    }
    if (key == 27) break;
    if (PlayMacroKey(key)) continue;
    switch (key) {
      case 256 + scan::Up: b = (b + 7) % 8; break;
      case 256 + scan::Down: b = (b + 1) % 8; break;
      case 256 + scan::Left: f = (f + 15) % 16; break;
      case 256 + scan::Right: f = (f + 1) % 16; break;
      case 'B':
        blink ^= 0x80;
        if (ice) DrawGrid(blink);
        break;
      default: break;
    }
  }
  ClosePopup(kGridSlot);
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  SetCursorPos(cx, cy);
  SetCursorShape(shape >> 8, shape & 0xFF);
  return chosen;
}
