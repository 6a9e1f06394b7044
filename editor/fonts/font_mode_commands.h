// Font mode, the margins dialog and the font's colours in the command table.
#pragma once

void RegisterFontModeCommands();
