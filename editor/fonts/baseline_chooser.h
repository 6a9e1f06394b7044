// Choosing a glyph's baseline: the glyph drawn large with two marks beside
// the row that is put on the cursor row when it is typed.
#pragma once

// The baseline the user chose for the glyph of code (Enter), or its old one
// (Esc); the font counts as changed either way. 0 for a code without glyph.
int BaselineChooser(int code);
