// The commands of the editing loop itself: cursor movement, the line and
// cell editing keys, undo, the character sets and the typing modes.
#pragma once

void RegisterEditingCommands();
