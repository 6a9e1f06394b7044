// The macro dialog (F6): the ten macros with their descriptions; Ctrl-F1 ..
// Ctrl-F10 pick one, whose description is edited and whose keys are then
// recorded until Ctrl-Enter.
#pragma once
#include <string>

void MacroMenu();

// One key of a recording, as the dialog takes it: the key as ReadKey gives it
// (an extended key as 256 + scan code) with Shift held or not. Returns false
// when the key was refused for lack of room (the dialog beeps).
bool RecordMacroKey(std::string& keys, int key, bool shift);
// Ctrl-Enter ends a recording; Ctrl-J is the same key and arrives in every terminal.
bool EndsRecording(int key);
// Shift-Backspace takes back the last key; Alt-Backspace does too, for the
// terminals that send Shift-Backspace as a plain Backspace.
bool TakesBack(int key, bool shift);
