/*
 * Holds the ten fixed character sets and maps the keypad keys to them. The table is written in the
 * order the set line shows (1 to 9, then 0, then +). At compile time it is rearranged into CharSet
 * arrays indexed by the key's digit, with + at index 10. CharForKey and ShowTopRow read it through
 * the clamped current set number, so a stored number outside 1..10 still picks a set.
 */
#include "editor/core/char_sets.h"

#include <string>

#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/menu_colours.h"
#include "common/screen_access.h"
#include "common/text_utils.h"
#include "editor/core/menu_bar.h"
#include "platform/bios.h"

namespace {

// Rows as the set line shows them: keys 1..9, then 0, then +.
constexpr uint8_t kSetsByKeyOrder[kCharSetCount][11] = {
    {0xC0, 0xC1, 0xD9, 0xC3, 0xC5, 0xB4, 0xDA, 0xC2, 0xBF, 0xC4, 0xB3},  // single lines
    {0xC8, 0xCA, 0xBC, 0xCC, 0xCE, 0xB9, 0xC9, 0xCB, 0xBB, 0xCD, 0xBA},  // double lines
    {0xD3, 0xD0, 0xBD, 0xC7, 0xD7, 0xB6, 0xD6, 0xD2, 0xB7, 0xC4, 0xBA},  // single across, double down
    {0xD4, 0xCF, 0xBE, 0xC6, 0xD8, 0xB5, 0xD5, 0xD1, 0xB8, 0xCD, 0xB3},  // double across, single down
    {0xB1, 0xDC, 0xB1, 0xDD, 0xDB, 0xDE, 0xB2, 0xDF, 0xB2, 0xB0, 0xB0},  // shades and half blocks
    {0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xEA, 0xE9},  // Greek letters
    {0xEB, 0x87, 0x80, 0x91, 0x92, 0x9B, 0x9C, 0x9D, 0x9E, 0xA8, 0x9F},  // letters and currency
    {0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF7, 0xF1, 0xF2, 0xF3, 0xF5, 0xF4},  // mathematical signs
    {0xF6, 0xFB, 0xF8, 0xFC, 0xFD, 0xAB, 0xAC, 0xFA, 0xF9, 0xFE, 0xDB},  // more signs
    {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x30, 0x2B},  // the keys themselves
};

// Index 0 of the result stays all zero; sets 1 to 10 fill indexes 1 to 10, matching the set
// numbers.
constexpr std::array<CharSet, kCharSetCount + 1> BuildTable() {
  std::array<CharSet, kCharSetCount + 1> t{};
  for (int s = 0; s < kCharSetCount; ++s) {
    // The first nine entries move up one index to match their keys; the tenth (key 0) goes to
    // index 0, and the eleventh (+) stays at 10.
    for (int d = 1; d <= 9; ++d) t[s + 1][d] = kSetsByKeyOrder[s][d - 1];
    t[s + 1][0] = kSetsByKeyOrder[s][9];
    t[s + 1][10] = kSetsByKeyOrder[s][10];
  }
  return t;
}

constexpr std::array<CharSet, kCharSetCount + 1> kTable = BuildTable();

}  // namespace

// Copies the compile-time table into the exported array, unused index 0 included.
const CharSet CharSetTable[kCharSetCount + 1] = {kTable[0], kTable[1], kTable[2], kTable[3], kTable[4], kTable[5],
                                                 kTable[6], kTable[7], kTable[8], kTable[9], kTable[10]};

bool CharSetKeysActive() { return ShiftState(kNumLock) || gEditor.ATKEYPAD; }

// A value out of range goes to the nearest end: 0 gives 1, and 12 gives 10.
int ClampCharSet(int set) { return set < 1 ? 1 : set > kCharSetCount ? kCharSetCount : set; }

uint8_t CharForKey(uint8_t key) {
  const CharSet& set = CharSetTable[ClampCharSet(gCharSet.CurrentCharSet)];
  if (key == '+') return set[10];
  // '7' reads set[7]; any other key passes through unchanged.
  if (key >= '0' && key <= '9') return set[key - '0'];
  return key;
}

void ShowTopRow() {
  // With the menu bar on, row 1 holds the menu titles and the set line is not shown.
  if (gEditor.MENUON) {
    DrawMenuTitles();
    return;
  }
  const CharSet& set = CharSetTable[ClampCharSet(gCharSet.CurrentCharSet)];
  // The number is padded to two places: set 3 gives "Charset  3: ".
  std::string line = "Charset " + PadLeft(IntToStr(gCharSet.CurrentCharSet), 2, ' ') + ": ";
  // Each key is listed as two spaces, its digit, a colon and its character: 1 to 9 first, then 0
  // and +.
  for (int d = 1; d <= 9; ++d) {
    line += "  ";
    line += static_cast<char>('0' + d);
    line += ':';
    line += static_cast<char>(set[d]);
  }
  line += "  0:";
  line += static_cast<char>(set[0]);
  line += "  +:";
  line += static_cast<char>(set[10]);
  DrawMenuBar(line);
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
}
