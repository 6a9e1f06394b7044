// The commands of the FRAME/FILL menu, Alt-O and Alt-V in the command table.
#pragma once

void RegisterFillFrameCommands();
