#include "editor/fonts/font_commands.h"

#include "editor/core/command_table.h"
#include "editor/fonts/font_store.h"

namespace {

bool FreeFontCommand() {
  FreeFont();
  return true;
}

}  // namespace

void RegisterFontCommands() {
  RegisterCommands({
      {CommandId::LoadFont, LoadFont, "load font"},
      {CommandId::SaveFont, SaveFont, "save font"},
      {CommandId::FreeFont, FreeFontCommand, "free font"},
      {CommandId::FontQuitQuestion, AskSaveFontBeforeQuit, "unsaved font before quitting"},
  });
}
