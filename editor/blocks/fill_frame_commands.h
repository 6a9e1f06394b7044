// The commands of the FRAME/FILL menu, Alt-O and Alt-V, and the block
// list's Blend, in the command table.
#pragma once

void RegisterFillFrameCommands();
