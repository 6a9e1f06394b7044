// The macro commands: the macro dialog, playing macro 1..10, and reading and
// writing TXQ.MCR at start-up and at the end.
#pragma once

void RegisterMacroCommands();
