/*
 * Connects menu items to other subsystems. The file dialogs, the directory browser, the directory
 * change and printing forward to their subsystems. The other entry points have empty bodies or
 * return the cancelled result: false for the choosers and font commands, and 27 for the fill
 * prompt.
 */
#include "core/menu_actions.h"

#include "formats/change_directory.h"
#include "formats/directory_browser.h"
#include "formats/load_dialog.h"
#include "formats/pick_list.h"
#include "formats/print_page.h"

bool MenuLoadDialog(FileInfo& request) { return LoadFileDialog(request); }
bool MenuPickDialog(FileInfo& request) { return PickFileDialog(request); }
// Only for looking: the chosen name is not used further.
bool MenuDirectoryBrowser() { return !DirectoryBrowser("").empty(); }
void MenuChangeDirectory() { ChangeDirectoryDialog(); }
void MenuOsShell() {}
void MenuPrintFile() { PrintPage(); }
bool MenuChooseColor(char, uint8_t&) { return false; }
void MenuTabSize() {}
// 27 is the Esc code that AskFill treats as a cancelled prompt.
uint8_t MenuFillPrompt(char) { return 27; }
bool MenuLoadFont() { return false; }
bool MenuSaveFont() { return false; }
void MenuMargins() {}
void MenuFreeFont() {}
void MenuFontColor() {}
void MenuDisposeAnimation() {}
void MenuReverseAnimation() {}

void DeferredFrameScreen() {}
void DeferredFrameText() {}
void DeferredFillScreen() {}
void DeferredSwitchScreenMode() {}
void DeferredShowSolidSpaces() {}
void DeferredRemoveSolidSpaces() {}
void DeferredRecordMacro() {}
void DeferredViewFont() {}
void DeferredRemoveCharacter() {}
void DeferredViewAnimation() {}
void DeferredAnimationMode() {}

void PlayMacroHook(int) {}
