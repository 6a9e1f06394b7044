// The FONTS menu's View font and Remove character: the chart shown again
// and again until Esc, re-basing or removing the glyph of each code chosen.
#pragma once

// Each chosen code with a glyph gets a new baseline. False when nothing was
// chosen.
bool ViewFont();
// Each chosen code with a glyph loses it; the font counts as changed only
// when a glyph went. False when nothing was removed.
bool RemoveCharacter();
