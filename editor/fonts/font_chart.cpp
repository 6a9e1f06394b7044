/*
 * Draws the 256 codes as four rows of 64 cells and runs the chart's selection loop. Each turn
 * redraws the previews of the code before, at and after the cursor, gives the cursor cell
 * background 4 while a key is awaited, and then restores background 1. The two font-mode flags are
 * saved, cleared for the chart, and restored on both Enter and Esc.
 */
#include "editor/fonts/font_chart.h"

#include <string>

#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/status_line.h"
#include "formats/font.h"
#include "editor/fonts/font_warning.h"
#include "editor/fonts/glyph_drawing.h"
#include "platform/console.h"
#include "platform/key_codes.h"

namespace {

constexpr int kChartBack = 1;
constexpr int kCursorBack = 4;
constexpr int kPreviewBottom = 23;
constexpr int kCentres[3] = {15, 41, 65};

uint8_t ChartAttr() { return static_cast<uint8_t>((gEditor.SUBMENUFG & 0x0F) | kChartBack << 4); }

// Code 65 sits at column 65%64+9 = 10 on row 65/64+3 = 4.
int CellColumn(int code) { return code % 64 + 9; }
int CellRow(int code) { return code / 64 + 3; }

void PutCode(int code) {
  // Codes with a glyph show in colour 15 and the others in 7, both on the chart background.
  const uint8_t fore = HasGlyph(gFont, code) ? 15 : 7;
  PutCell(CellColumn(code), CellRow(code), MakeCell(static_cast<uint8_t>(code), static_cast<uint8_t>(fore | kChartBack << 4)));
}

void ClearPreviews() {
  for (int y = 7; y <= kPreviewBottom; ++y)
    for (int x = 2; x <= 79; ++x) PutCell(x, y, MakeCell(' ', ChartAttr()));
}

void ShowPreviews(int code) {
  ClearPreviews();
  // Adding 255 instead of subtracting 1 keeps the index in range: for code 0 the left preview is
  // code 255.
  PreviewGlyph((code + 255) % 256, kCentres[0]);
  PreviewGlyph(code, kCentres[1]);
  PreviewGlyph((code + 1) % 256, kCentres[2]);
}

// Moves within a row (by columns) or a column (by rows), wrapping on its own.
int Step(int code, uint8_t scanCode) {
  // For example, Left from code 64 gives column 63 of row 1, which is code 127. Up from code 10
  // gives row 3, which is code 202.
  int column = code % 64, row = code / 64;
  switch (scanCode) {
    case scan::Left: column = (column + 63) % 64; break;
    case scan::Right: column = (column + 1) % 64; break;
    case scan::Up: row = (row + 3) % 4; break;
    case scan::Down: row = (row + 1) % 4; break;
    default: break;
  }
  return 64 * row + column;
}

}  // namespace

void SetChartColours() { SetTextColors(gEditor.SUBMENUFG, kChartBack); }

void PreviewGlyph(int code, int centre) {
  const uint8_t attr = ChartAttr();
  if (!HasGlyph(gFont, code)) {
    const std::string text = "No char defined ( ).";
    PutTextAt(centre - 8, 20, text, attr);
    PutCell(centre + 9, 20, MakeCell(static_cast<uint8_t>(code), attr));
    return;
  }
  const Glyph& g = gFont.glyphs[static_cast<size_t>(code)];
  // The same vertical formula as BaselineChooser's marks: 24 minus height plus baseline.
  DrawGlyph(g, centre - g.width / 2, kPreviewBottom + 1 - g.height + g.baseline, GlyphOptions{});
}

int FontChart(int start, std::string_view title) {
  const bool transparent = gFont.TransparentBlanks, keep = gFont.KeepBackground;
  gFont.TransparentBlanks = false;
  gFont.KeepBackground = false;
  ShowCursor(false);
  SetChartColours();
  DrawFrameWindow(1, 2, 80, 24);
  ClrScr();
  FullWindow();
  for (int code = 0; code < 256; ++code) PutCode(code);
  ClearStatusRow();
  WriteStr(std::string(title) + " - ENTER to select character. Esc to exit.");

  // Masking keeps any start value inside the chart's 0 to 255 codes.
  int code = start & 0xFF;
  int result = -1;
  while (result < 0) {
    ShowPreviews(code);
    SetCellBack(CellColumn(code), CellRow(code), kCursorBack);
    const int key = ReadKey();
    SetCellBack(CellColumn(code), CellRow(code), kChartBack);
    if (key == 13) {
      // Enter on code 0 only warns, and the loop goes on with the cursor still on 0.
      if (code == 0)
        FontWarning(31, "You may not define", "Character number 0.", 11);
      else
        result = code;
    } else if (key == 27) {
      result = 0;
    } else if (key < 256) {
      code = key;
    } else {
      code = Step(code, static_cast<uint8_t>(key - 256));
    }
  }
  gFont.TransparentBlanks = transparent;
  gFont.KeepBackground = keep;
  return result;
}
