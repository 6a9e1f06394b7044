/*
 * Puts the font store's load, save, free and quit-question commands in the command table, each
 * wrapped to take no argument.
 */
#include "editor/fonts/font_commands.h"

#include "editor/core/command_table.h"
#include "editor/fonts/font_store.h"

void RegisterFontCommands() {
  RegisterCommands({
      {CommandId::LoadFont, NoArg<LoadFont>, "load font"},
      {CommandId::SaveFont, NoArg<SaveFont>, "save font"},
      {CommandId::FreeFont, NoArg<FreeFont>, "free font"},
      {CommandId::FontQuitQuestion, NoArg<AskSaveFontBeforeQuit>, "unsaved font before quitting"},
  });
}
