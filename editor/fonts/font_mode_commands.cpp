/*
 * Adds font mode, the margins dialog and the font colour chooser to the command table under their
 * ids, then registers font mode's key commands.
 */
#include "editor/fonts/font_mode_commands.h"

#include "editor/core/command_table.h"
#include "editor/fonts/font_colour.h"
#include "editor/fonts/font_mode.h"
#include "editor/fonts/margins_dialog.h"

void RegisterFontModeCommands() {
  RegisterCommands({
      {CommandId::FontMode, NoArg<FontMode>, "font mode"},
      {CommandId::FontMargins, NoArg<MarginsDialog>, "font margins"},
      {CommandId::FontColour, NoArg<FontColor>, "font colours"},
  });
  RegisterFontModeKeyCommands();
}
