// Typing one large letter: the glyph drawn at the cursor with its baseline
// on the cursor row, and the ring of the last five letters font mode can
// take back with Backspace.
#pragma once
#include <array>

// The last five letters of the current run of font mode. Entry i keeps the
// screen area under its letter in screen slot kFirstLetterSlot + i, with the
// cursor and the page's top line as they were before the letter.
struct LetterUndoRing {
  static constexpr int kSize = 5;
  static constexpr int kFirstLetterSlot = 17;
  struct Entry {
    int cursorX = 0, cursorY = 0;
    int top = 0;
  };
  std::array<Entry, kSize> entries{};
  int newest = 0;  // index of the newest entry
  int count = 0;   // entries held, 0..5
};

extern LetterUndoRing gLetterRing;

// An empty ring; the slots it held are dropped, not released.
void ResetLetterRing();
// Frees the slots the ring still holds without putting them back, and
// empties it.
void ReleaseLetterRing();

// Puts the glyph of code c at column x with its baseline on row y, with the
// font-mode options. With record the area under it is kept in the ring
// first; code 8 with record takes back the newest letter instead (a beep
// when there is none). Nothing for a code without a glyph.
void PutLargeLetter(int x, int y, int c, bool record);

// The short beep font mode gives for a key it cannot type.
void FontBeep(int ms);
