// txq --keys: shows, for every key pressed, the bytes the terminal sent, the
// key code the editor sees and the modifier and lock states. Esc twice ends it.
#pragma once

int RunKeyViewer();
