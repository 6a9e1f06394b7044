// The character chart of the font commands: all 256 codes on a blue screen,
// those with a glyph in white, with the glyphs around the chosen code
// previewed below.
#pragma once
#include <string_view>

// Lets the user choose a code, starting on the given one; the title goes on
// the status row. Code 0 is refused with a warning; Esc gives 0. The
// font-mode options are off while the chart shows, and back afterwards.
int FontChart(int start, std::string_view title);

// Draws the glyph of code with its bottom row on row 23, centred on the
// given column (an undefined code says so instead); the area is not cleared.
void PreviewGlyph(int code, int centre);

// The chart's colours: the submenu foreground on blue.
void SetChartColours();
