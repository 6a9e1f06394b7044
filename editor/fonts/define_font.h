// The block command that makes a glyph: the marked block's cells become the
// glyph of a code chosen in the chart, with a baseline chosen after.
#pragma once

// The block's rectangle in screen columns and rows; cells outside the
// marked region (a shaped block) become blank cells of the glyph. A block
// wider than 22 columns or higher than 16 rows is refused with a warning.
// True when a glyph was defined.
bool DefineFont(int left, int top, int right, int bottom);
