// The commands of other subsystems that the menus reach. Each menu item
// calls its own function here, so a command is wired in by filling in its
// body; the menu tables stay as they are. Until a subsystem exists its
// dialog counts as cancelled and its command does nothing.
#pragma once
#include <cstdint>

#include "core/file_info.h"

// --- Run while the menu is open ---
// FILE "Load" / "Pick": true when the dialog filled request (the load runs
// after the menus have closed).
bool MenuLoadDialog(FileInfo& request);
bool MenuPickDialog(FileInfo& request);
// FILE "Directory": the browser with an empty mask; true when a file was chosen.
bool MenuDirectoryBrowser();
void MenuChangeDirectory();  // FILE "Change dir"
void MenuOsShell();          // FILE "OS shell"
void MenuPrintFile();        // FILE "prInt file"
// COLORS "Foreground", "Background", "DefaultBack": kind 'F' or 'B'; true and
// colour set when the user chose one.
bool MenuChooseColor(char kind, uint8_t& colour);
void MenuTabSize();  // SCREEN "Set Tabsize"
// FRAME/FILL "Fillscreen" ('S') and "Fillframe" ('B'): the fill mode 'A',
// 'C' or 'B' with FillChar set, or 27 when cancelled.
uint8_t MenuFillPrompt(char kind);
bool MenuLoadFont();   // FONTS "Load font": true when a font was read
bool MenuSaveFont();   // FONTS "Save font": true when it was written
void MenuMargins();    // FONTS "Margins"
void MenuFreeFont();   // FONTS "Free font"
void MenuFontColor();  // FONTS "FontColor"
void MenuDisposeAnimation();  // PAGE/ANIM "dIspose animation"
void MenuReverseAnimation();  // PAGE/ANIM "Reverse animation"

// --- Run after the menus have closed ---
void DeferredFrameScreen();        // FRAME/FILL "Framescreen"
void DeferredFrameText();          // FRAME/FILL "Frametext"
void DeferredFillScreen();         // FRAME/FILL "Fillscreen": the viewport rows with FillMode and FillChar
void DeferredSwitchScreenMode();   // SCREEN "ScreenSize": between 25 and 43/50 lines
void DeferredShowSolidSpaces();    // MODES "Show Solidspaces"
void DeferredRemoveSolidSpaces();  // MODES "Remove solidspaces"
void DeferredRecordMacro();        // MODES "Record Macro"
void DeferredViewFont();           // FONTS "View font"
void DeferredRemoveCharacter();    // FONTS "Remove character"
void DeferredViewAnimation();      // PAGE/ANIM "View animation"
void DeferredAnimationMode();      // PAGE/ANIM "Make animation"

// --- Popups ---
// Ctrl-F1..Ctrl-F10 in a popup's key loop: plays macro n (1..10).
void PlayMacroHook(int n);
