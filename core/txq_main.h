// txq's command line: what the program does with its arguments, on whatever
// backend is installed (the terminal, or the headless machine in tests).
#pragma once

int TxqMain(int argc, char** argv);
// True when the arguments ask for something that runs in the terminal (the
// editor, the key viewer); false for --help and the like.
bool TxqWantsTerminal(int argc, char** argv);
