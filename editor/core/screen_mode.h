// The screen size: 25 lines, or 43/50 lines where the display has that many
// rows (43 rows count as an EGA, 50 as a VGA; a smaller display has neither).
// The 25-line mode takes the display's rows: 24 in a terminal of 24 (the
// view one row shorter), up to 50 in a taller one (more of the page in view).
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
// The rows of the 25-line mode on this display: its rows, at least 24 (a
// shorter terminal says it is too small for 80 x 24) and at most 50.
int NormalModeRows();
// The 25-line mode follows the display's size: when its rows differ, the
// view is stored, laid out anew and redrawn, the cursor kept on its cell
// (inside the view). Runs where nothing covers the view (the editing loop).
void FitDisplay();
// The Resize hook: a display that shrank below the screen while a popup or
// mode is open hides the rows it cannot show until FitDisplay runs.
void HideRowsPastDisplay(int cols, int rows);

void RegisterScreenModeCommands();
