// The screen size: 25 lines, or 43/50 lines where the display has that many
// rows (43 rows count as an EGA, 50 as a VGA; a smaller display has neither).
#pragma once

// Which screen mode the editor is in.
struct ScreenModeState {
  int ScreenMode = 0;  // 0 = 25 lines, 1 = 43/50 lines
};

extern ScreenModeState gScreenMode;

void ResetScreenMode();

// The rows the 43/50-line mode would have on this display: 50, 43, or 0
// when the display is too short for either.
int TallModeRows();
// Switches to mode 0 (25 lines) or 1 (43/50 lines); force switches even to
// the mode already set. The view stays inside the page, the screen is
// redrawn, the cursor goes to the top left of the view and the undo copy
// is taken, also when the display is too short for the 43/50-line mode
// (Alt-F9 and the menu say so first).
void SetScreenMode(int mode, bool force);

void RegisterScreenModeCommands();
