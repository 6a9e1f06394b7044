/*
 * Registers three font commands in one table. Font mode and margins run through wrappers that
 * always report success, while the colour command's own function is registered directly.
 */
#include "fonts/font_mode_commands.h"

#include "core/command_table.h"
#include "fonts/font_colour.h"
#include "fonts/font_mode.h"
#include "fonts/margins_dialog.h"

namespace {

bool RunFontMode() {
  FontMode();
  return true;
}

bool RunMargins() {
  MarginsDialog();
  return true;
}

}  // namespace

void RegisterFontModeCommands() {
  RegisterCommands({
      {CommandId::FontMode, RunFontMode, "font mode"},
      {CommandId::FontMargins, RunMargins, "font margins"},
      {CommandId::FontColour, FontColor, "font colours"},
  });
}
