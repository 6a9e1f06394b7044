// Every subsystem's commands, registered in one place. This file sits above
// all the layers, so core runs file commands by id without knowing formats.
#include "core/editor_commands.h"

#include "animation/animation_mode.h"
#include "blocks/block_mode.h"
#include "blocks/fill_frame_commands.h"
#include "core/colour_commands.h"
#include "core/command_table.h"
#include "core/draw_mode.h"
#include "core/editing_commands.h"
#include "core/menu_runner.h"
#include "core/page_commands.h"
#include "core/paint_mode.h"
#include "core/screen_commands.h"
#include "core/screen_mode.h"
#include "extras/help_commands.h"
#include "fonts/font_commands.h"
#include "fonts/font_mode_commands.h"
#include "formats/file_commands.h"
#include "fonts/font_chart_commands.h"
#include "music/music_editor.h"

void RegisterEditorCommands() {
  ResetCommandTable();
  RegisterEditingCommands();
  RegisterMenuCommands();
  RegisterPageCommands();
  RegisterFileCommands();
  RegisterScreenCommands();
  RegisterScreenModeCommands();
  RegisterColourCommands();
  RegisterDrawModeCommands();
  RegisterPaintModeCommands();
  RegisterAnimationCommands();
  RegisterBlockCommands();
  RegisterMusicCommands();
  RegisterFillFrameCommands();
  RegisterFontCommands();
  RegisterFontModeCommands();
  RegisterFontChartCommands();
  RegisterHelpCommands();
}
