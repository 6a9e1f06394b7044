// txq --keys: shows, for every key pressed, the bytes the terminal sent, the
// key code the editor sees and the modifier and lock states. Esc twice ends it.
#pragma once
#include <string>

int RunKeyViewer();
// The same, with a line about the terminal (its colour mode and keyboard)
// on the title row; modifiersAlone where the terminal reports modifier keys
// pressed alone (the kitty protocol), which then get a row of their own.
int RunKeyViewerFor(const std::string& terminalSummary, bool modifiersAlone);
