// The font store's commands in the command table: Load font, Save font,
// Free font and the unsaved-font question of the quit sequence.
#pragma once

void RegisterFontCommands();
