// Key reading shared by the modal loops (paint, draw, scroll mode, the
// ruler, the colour choosers): one whole key with letters upper-cased, and
// the macro keys Ctrl-F1..Ctrl-F10 that every such loop replays.
#pragma once

// The next key as WaitForKey gives it (an extended key as 256 + scan code),
// an ordinary key upper-cased.
int ReadModalKey();
// When key is Ctrl-F1..Ctrl-F10: waits until Ctrl is released (so the
// replayed keys are not read as Ctrl combinations) and plays that macro.
// False for any other key.
bool PlayMacroKey(int key);
