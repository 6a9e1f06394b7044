// The commands that define, view and remove glyphs, put in the command
// table: the block list's fonT and the FONTS menu's View font and Remove
// character.
#pragma once

void RegisterFontChartCommands();
