// Paint mode: the cursor recolours or rewrites the cells it is on instead
// of typing, with toggles for what it sets.
#pragma once
#include <cstdint>

struct PaintToggles {
  bool Paint = false;  // paint every cell the cursor enters
  bool Char = false;   // write the paint character
  bool Fore = true;
  bool Back = true;
  bool Hi = false;  // set the intensity bit; excludes Lo
  bool Lo = false;  // clear the intensity bit; excludes Hi
  uint8_t PaintChar = 32;
};

extern PaintToggles gPaint;

void ResetPaint();
// Applies the active toggles to the cell under the cursor.
void PaintCell();
// Runs paint mode until Enter or Alt-P (keep) or Esc (take it all back).
void PaintMode();

void RegisterPaintModeCommands();
