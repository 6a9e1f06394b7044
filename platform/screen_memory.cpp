/*
 * Holds the one shared screen and its scroll hints, which fill up to kMaxHints and then only set
 * an overflow flag.
 */
#include "platform/screen_memory.h"

ScreenMemory gScreen;

void ResetScreenMemory() {
  for (Cell& c : gScreen.cells) c = MakeCell(' ', 0x07);
  gScreen.rows = 25;
  gScreen.hintCount = 0;
  gScreen.hintsOverflowed = false;
}

void NoteScroll(int top, int bottom, int lines) {
  // When the list is full, this scroll and later ones are not recorded; hintsOverflowed marks that
  // the hints are incomplete.
  if (gScreen.hintCount == ScreenMemory::kMaxHints) {
    gScreen.hintsOverflowed = true;
    return;
  }
  gScreen.hints[gScreen.hintCount++] = ScrollHint{top, bottom, lines};
}
