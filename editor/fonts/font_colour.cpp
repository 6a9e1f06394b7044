/*
 * Runs the FONTCOLOR popup: a palette of 24 entries (16 foregrounds, 8 backgrounds), arrows and
 * mapped swatches under the entries the font uses, and three preview glyphs drawn through the map.
 * A ColourDialog carries the map being edited, the used entries, the selected entry and the
 * preview codes between the outer loop and ChooseNewColour. The outer loop moves between used
 * entries, and Enter lets ChooseNewColour change one entry's target. gFont is only rewritten when
 * Ctrl-Enter, key 10, runs ApplyColourMap.
 */
#include "editor/fonts/font_colour.h"

#include <string>
#include <string_view>

#include "common/editor_state.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/key_wait.h"
#include "editor/core/status_line.h"
#include "editor/fonts/glyph_drawing.h"
#include "platform/console.h"
#include "platform/key_codes.h"

namespace {

constexpr int kSlot = 4;
constexpr int kPaletteRow = 4, kArrowRow = 5, kMapRow = 6;
constexpr uint8_t kFullBlock = 0xDB, kDownArrow = 0x19;

// One run of the dialog.
struct ColourDialog {
  // The map starts as the identity, so entries never edited keep their colour when applied. The
  // used flags are fixed once at the start, and selected always holds a used entry.
  ColourMap map = IdentityColourMap();
  ColourUse used{};
  int selected = 0;
  int previews[3] = {'A', 'B', 'C'};
};

// The background is masked to 0 to 7, so the blink bit is never set in the menu colours.
uint8_t MenuAttr() { return static_cast<uint8_t>((gEditor.SUBMENUFG & 15) + 16 * (gEditor.SUBMENUBG & 7)); }
uint8_t ColourAttr(int colour) { return static_cast<uint8_t>((colour & 15) + 16 * (gEditor.SUBMENUBG & 7)); }

// Cells with a column off the screen are dropped, so callers need not clip. Rows are not checked.
void Put(int x, int y, uint8_t ch, uint8_t attr) {
  if (x >= 1 && x <= kScreenCols) PutCell(x, y, MakeCell(ch, attr));
}

void PutText(int x, int y, std::string_view text, uint8_t attr) {
  for (char c : text) Put(x++, y, static_cast<uint8_t>(c), attr);
}

void Blank(int x, int y, int n) {
  for (int i = 0; i < n; ++i) Put(x + i, y, ' ', MenuAttr());
}

// Two full blocks in a colour: how every colour is shown.
void Swatch(int x, int y, int colour) {
  Put(x, y, kFullBlock, ColourAttr(colour));
  Put(x + 1, y, kFullBlock, ColourAttr(colour));
}

// Entry i sits at column 3i+4: entry 0 at 4, entry 23 at 73, each swatch two columns wide with a
// one-column gap.
int EntryColumn(int i) { return 3 * i + 4; }

void DrawHeading() {
  std::string h = "\xDA" + std::string(17, '\xC4') + "Foregrounds" + std::string(17, '\xC4') + "\xBF \xDA" +
                  std::string(5, '\xC4') + "Backgrounds" + std::string(5, '\xC4') + "\xBF";
  PutText(4, 3, h, MenuAttr());
  // Background entries 16 to 23 are shown as foreground colours 0 to 7 via i%8.
  for (int i = 0; i < kColourMapSize; ++i) Swatch(EntryColumn(i), kPaletteRow, i < 16 ? i : i % 8);
}

// The arrows under the used colours and what each is mapped to.
void DrawMapRows(const ColourDialog& d) {
  for (int i = 0; i < kColourMapSize; ++i) {
    // Unused entries get neither an arrow nor a mapped swatch, so their row cells stay as they
    // are.
    if (!d.used[static_cast<size_t>(i)]) continue;
    Put(EntryColumn(i), kArrowRow, kDownArrow, MenuAttr());
    Put(EntryColumn(i) + 1, kArrowRow, kDownArrow, MenuAttr());
    Swatch(EntryColumn(i), kMapRow, d.map[static_cast<size_t>(i)]);
  }
}

// One preview letter centred on a column, its bottom row on row 23, in the
// colours the map gives.
void DrawPreview(const ColourDialog& d, int code, int centre) {
  if (!HasGlyph(gFont, code)) {
    PutText(centre - 8, 20, "No char defined ( ).", MenuAttr());
    Put(centre + 9, 20, static_cast<uint8_t>(code), MenuAttr());
    return;
  }
  // A copy is recoloured, so previewing never alters the font itself.
  Glyph g = gFont.glyphs[static_cast<size_t>(code)];
  for (Cell& c : g.cells) c = MakeCell(CellChar(c), MapAttr(d.map, CellAttr(c)));
  // 23-(height-1)+baseline is the same row PreviewGlyph uses, so previews line up with the
  // chart's.
  DrawGlyph(g, centre - g.width / 2, 23 - (g.height - 1) + g.baseline, GlyphOptions{});
}

void DrawPreviews(const ColourDialog& d) {
  for (int y = 7; y <= 23; ++y) Blank(2, y, 78);
  const int centres[3] = {15, 41, 65};
  for (int i = 0; i < 3; ++i) DrawPreview(d, d.previews[i], centres[i]);
}

void StatusText(std::string_view text) {
  ClearStatusRow();
  WriteStr(text);
}

void Marks(int x, int y, bool on) {
  Put(x - 1, y, on ? '>' : ' ', MenuAttr());
  Put(x + 2, y, on ? '<' : ' ', MenuAttr());
}

// The next used entry after (step 1) or before (step -1) the selected one.
int NextUsed(const ColourDialog& d, int step) {
  // At most 24 steps are taken, and adding kColourMapSize keeps step -1 from going negative: from
  // 0 it goes to 23. When no other entry is used, the walk comes back to the selected entry
  // itself.
  int s = d.selected;
  for (int n = 0; n < kColourMapSize; ++n) {
    s = (s + step + kColourMapSize) % kColourMapSize;
    if (d.used[static_cast<size_t>(s)]) return s;
  }
  return d.selected;
}

// The new colour of the selected entry, picked from the colours it may take.
void ChooseNewColour(ColourDialog& d) {
  const int s = d.selected;
  StatusText("Choose a new color, Enter to accept, Esc to Abort");
  Blank(2, kArrowRow, 76);
  Blank(2, kMapRow, 76);
  Put(EntryColumn(s), kArrowRow, kDownArrow, MenuAttr());
  Put(EntryColumn(s) + 1, kArrowRow, kDownArrow, MenuAttr());
  // A foreground entry offers 16 colours starting at column 3, and a background entry offers 8
  // starting at 51. Colour c's swatch is at from+3c+1, so foreground 15 lands on 49 and background
  // 7 on 73.
  const bool fore = s < 16;
  const int count = fore ? 16 : 8;
  const int from = fore ? 3 : 51;
  for (int c = 0; c < count; ++c) {
    Put(from + 3 * c, kMapRow, ' ', MenuAttr());
    Swatch(from + 3 * c + 1, kMapRow, c);
  }
  uint8_t& entry = d.map[static_cast<size_t>(s)];
  const uint8_t old = entry;
  for (;;) {
    const int x = from + 3 * entry + 1;
    Marks(x, kMapRow, true);
    const int key = WaitForKey(KeyWaitOptions{});
    Marks(x, kMapRow, false);
    if (key == 13) break;
    if (key == 27) {
      entry = old;
      DrawPreviews(d);
      break;
    }
    // Left adds count minus 1 modulo count, so a foreground entry steps from 0 to 15. The previews
    // are redrawn after every step to show the new colour.
    if (key == 256 + scan::Left || key == 256 + scan::Right) {
      const int step = key == 256 + scan::Left ? count - 1 : 1;
      entry = static_cast<uint8_t>((entry + step) % count);
      DrawPreviews(d);
    }
  }
  // Only the map row is cleared here; the caller redraws the arrows and swatches with DrawMapRows.
  Blank(3, kMapRow, 75);
}

}  // namespace

ColourMap IdentityColourMap() {
  ColourMap m{};
  // Entries 0 to 15 map to themselves and entries 16 to 23 to backgrounds 0 to 7.
  for (int i = 0; i < kColourMapSize; ++i) m[static_cast<size_t>(i)] = static_cast<uint8_t>(i < 16 ? i : i - 16);
  return m;
}

ColourUse UsedColours(const FontState& f) {
  ColourUse used{};
  for (const Glyph& g : f.glyphs) {
    if (!g.Defined()) continue;
    for (Cell c : g.cells) {
      const uint8_t a = CellAttr(c);
      // Bits 0 to 3 pick the foreground entry and bits 4 to 6 the background entry. Bit 7 is never
      // looked at.
      if (CellChar(c) != ' ') used[a & 15] = true;
      used[16 + ((a >> 4) & 7)] = true;
    }
  }
  return used;
}

uint8_t MapAttr(const ColourMap& map, uint8_t attr) {
  // For example, attr 0x9C has foreground 12 and background 1, read from map[12] and map[17]. Its
  // 0x80 bit is carried over unchanged, so the identity map gives 0x9C back.
  const uint8_t fore = map[attr & 15] & 15;
  const uint8_t back = map[16 + ((attr >> 4) & 7)] & 7;
  return static_cast<uint8_t>((attr & 0x80) | (back << 4) | fore);
}

void ApplyColourMap(FontState& f, const ColourMap& map) {
  // Unlike UsedColours this does not check Defined, so every glyph's cells are rewritten.
  for (Glyph& g : f.glyphs)
    for (Cell& c : g.cells) c = MakeCell(CellChar(c), MapAttr(map, CellAttr(c)));
}

bool FontColor() {
  ColourDialog d;
  d.used = UsedColours(gFont);
  // The first used entry becomes the selection. If there is none, the function returns false
  // before the popup opens.
  d.selected = -1;
  for (int i = 0; i < kColourMapSize && d.selected < 0; ++i)
    if (d.used[static_cast<size_t>(i)]) d.selected = i;
  if (d.selected < 0) return false;

  const int cx = CursorX(), cy = CursorY();
  OpenPopup(1, 2, 80, 24, kSlot, gEditor.SUBMENUFG, gEditor.SUBMENUBG, "FONTCOLOR");
  DrawHeading();
  DrawMapRows(d);
  StatusText("Choose a color to modify. CTRL+Enter to accept, Esc to abort");
  DrawPreviews(d);
  bool applied = false;
  for (;;) {
    const int x = EntryColumn(d.selected);
    Marks(x, kPaletteRow, true);
    const int key = WaitForKey(KeyWaitOptions{});
    Marks(x, kPaletteRow, false);
    if (key == 27) break;
    // Key 10 is Ctrl-Enter.
    if (key == 10) {
      ApplyColourMap(gFont, d.map);
      gFont.FontChanged = true;
      applied = true;
      break;
    }
    if (key == 13) {
      ChooseNewColour(d);
      DrawMapRows(d);
      DrawPreviews(d);
      StatusText("Choose a color to modify, CTRL+Enter to accept, Esc to abort");
    } else if (key == 256 + scan::Left || key == 256 + scan::Right) {
      d.selected = NextUsed(d, key == 256 + scan::Left ? -1 : 1);
    } else if (key < 256 && HasGlyph(gFont, key)) {
      d.previews[0] = d.previews[1];
      d.previews[1] = d.previews[2];
      d.previews[2] = key;
      DrawPreviews(d);
    }
  }
  ClosePopup(kSlot);
  // After the popup closes, the text colours are reset to the current drawing colours and the
  // cursor goes back where it was.
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  SetCursorPos(cx, cy);
  return applied;
}
