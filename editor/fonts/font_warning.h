// The red warning popups of the font commands: two lines of text and a
// "Press any key..." prompt, closed again by any key.
#pragma once
#include <string_view>

// A popup from column 6, row 4 to column right, row 8, white on red, title
// "WARNING": the lines at column 8 of rows 5 and 6, the prompt (with a beep)
// at column promptX of row 7. What was under it comes back afterwards.
void FontWarning(int right, std::string_view line1, std::string_view line2, int promptX);
