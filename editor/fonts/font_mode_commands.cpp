#include "editor/fonts/font_mode_commands.h"

#include "editor/core/command_table.h"
#include "editor/fonts/font_colour.h"
#include "editor/fonts/font_mode.h"
#include "editor/fonts/margins_dialog.h"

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
