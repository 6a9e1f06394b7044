// The question every fill asks first, on the status row: what to change
// (the attribute, the character or both) and, for a character, which one.
#pragma once
#include <cstdint>

// kind 'S' (screen fill), 'B' (border fill) or 'L' (block fill) names the
// fill in the prompt. Returns 'A', 'C', 'B' or 27 (Esc) and sets *fillChar:
// the chosen character for 'C' and 'B', else 0. The cursor and the drawing
// colours are as before.
uint8_t FillPrompt(char kind, uint8_t* fillChar);
