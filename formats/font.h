// The one large-letter font of the program: up to 255 glyphs, each a small
// picture of screen cells typed as one letter in font mode, with the
// margins left between letters and lines, and whether it has changes that
// were not saved.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/cell.h"

struct Glyph {
  // Glyphs made in the editor are at most this large; a file may not exceed it.
  static constexpr int kMaxWidth = 22;
  static constexpr int kMaxHeight = 16;

  uint8_t width = 0;     // columns; 0: the code has no glyph
  uint8_t height = 0;    // rows
  uint8_t baseline = 0;  // the glyph row put on the cursor row, 0 the top row
  std::vector<Cell> cells;  // row by row from the top, each row from the left

  bool Defined() const { return width != 0; }
  Cell At(int col, int row) const { return cells[static_cast<size_t>(row) * width + static_cast<size_t>(col)]; }
  bool operator==(const Glyph&) const = default;
};

struct FontState {
  std::string FontName;  // file name without directory and extension, up to 8 characters
  uint8_t HorizontalMargin = 1;  // columns between two large letters
  uint8_t VerticalMargin = 1;    // rows between two lines of large letters
  std::array<Glyph, 256> glyphs{};  // index = character code; 0 never has a glyph
  bool FontChanged = false;
  // Font mode's options; they keep their values from one run to the next.
  bool TransparentBlanks = true;  // blank glyph cells let the picture show through
  bool KeepBackground = false;    // glyph cells on the blank background take the picture's
};

extern FontState gFont;

// The start-up state: an empty font, both margins 1, the options as above.
void ResetFont();

// An empty font (every glyph undefined, margins 1, no name, unchanged); the
// font-mode options stay.
void InitFont(FontState& f);

// Sets the glyph of code 1..255 (code 0 is refused: false); the cells must
// hold width x height entries, width 1..22 and height 1..16, baseline below
// height.
bool SetGlyph(FontState& f, int code, int width, int height, int baseline, std::vector<Cell> cells);
// The code loses its glyph.
void RemoveGlyph(FontState& f, int code);
// True when code 0..255 has a glyph.
inline bool HasGlyph(const FontState& f, int code) {
  return code > 0 && code < 256 && f.glyphs[static_cast<size_t>(code)].Defined();
}
