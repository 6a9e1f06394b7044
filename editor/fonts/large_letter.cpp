/*
 * Draws large letters for font mode and keeps a ring of the last five. For each letter it holds
 * the screen area under it in screen slot 17 + index, plus the cursor and page top from before.
 * PutLargeLetter with record steps newest on and saves before drawing. Code 8 through
 * TakeBackNewest restores the newest letter and steps back. ReleaseLetterRing frees the held slots
 * without drawing them.
 */
#include "editor/fonts/large_letter.h"

#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/page_store.h"
#include "formats/font.h"
#include "editor/fonts/glyph_drawing.h"
#include "platform/machine.h"

LetterUndoRing gLetterRing;

namespace {

int SlotOf(int index) { return LetterUndoRing::kFirstLetterSlot + index; }

// Backspace: the newest letter's area comes back, with the view and the
// cursor as they were before it.
void TakeBackNewest() {
  LetterUndoRing& r = gLetterRing;
  if (r.count == 0) {
    FontBeep(40);
    return;
  }
  const LetterUndoRing::Entry& e = r.entries[static_cast<size_t>(r.newest)];
  const int page = gPages.CurrentPage;
  // If the page scrolled since, it is stored and shown again at the old top, so the saved area
  // lands on the same text.
  if (Current().Top != e.top) {
    StorePage(page);
    Current().Top = e.top;
    ShowPage(page);
  }
  RestoreRect(SlotOf(r.newest), false, false);
  SetCursorPos(e.cursorX, e.cursorY);
  --r.count;
  // Adding kSize - 1 steps back without going negative: newest 0 becomes 4.
  r.newest = (r.newest + LetterUndoRing::kSize - 1) % LetterUndoRing::kSize;
}

}  // namespace

void ResetLetterRing() { gLetterRing = LetterUndoRing{}; }

void ReleaseLetterRing() {
  for (int i = 0; i < LetterUndoRing::kSize; ++i)
    if (gScreenSlots.slots[SlotOf(i)].used) RestoreRect(SlotOf(i), false, true);
  gLetterRing.newest = 0;
  gLetterRing.count = 0;
}

void FontBeep(int ms) {
  SoundOn(440);
  Delay(ms);
  SoundOff();
}

void PutLargeLetter(int x, int y, int c, bool record) {
  if (c == 8 && record) {
    TakeBackNewest();
    return;
  }
  if (!HasGlyph(gFont, c)) return;
  const Glyph& g = gFont.glyphs[static_cast<size_t>(c)];
  if (record) {
    LetterUndoRing& r = gLetterRing;
    r.newest = (r.newest + 1) % LetterUndoRing::kSize;
    // A full ring forgets its oldest letter: that one can no longer be taken back.
    if (r.count == LetterUndoRing::kSize)
      RestoreRect(SlotOf(r.newest), false, true);
    else
      ++r.count;
    const GlyphRows rows = GlyphRowsAt(g, y);
    SaveRect(SlotOf(r.newest), x, rows.top, x + g.width - 1, rows.bottom);
    r.entries[static_cast<size_t>(r.newest)] = {CursorX(), CursorY(), Current().Top};
  }
  DrawGlyph(g, x, y, FontModeOptions(gFont));
}
