// The OS shell (Alt-Z, FILE/OS shell): the command interpreter runs in the
// terminal the editor gives back for the time, and the editor returns as it
// was when it ends. Memory swapping has no meaning here: USESWAP and TxqSwap
// stay valid settings that change nothing.
#pragma once
#include <string>

#include "platform/backend.h"

// The lines the terminal shows above the shell: an empty line, "Type EXIT
// to return to TXQ." in yellow with EXIT in light magenta, an empty line.
TextLines ShellBanner();
// The shell runs; false when it could not be started (a message box says why).
bool DosShell();

void RegisterShellCommands();
