// Every subsystem's commands, registered in one place. The assembly sits
// above the editor's other subsystems, so the editing loop runs the file,
// block or font commands by id without including them.
#include "editor/assembly/editor_commands.h"

#include "editor/animation/animation_mode.h"
#include "editor/bbs/bbs_commands.h"
#include "editor/blocks/block_mode.h"
#include "editor/blocks/fill_frame_commands.h"
#include "editor/core/colour_commands.h"
#include "editor/core/command_table.h"
#include "editor/core/draw_mode.h"
#include "editor/core/editing_commands.h"
#include "editor/core/key_table.h"
#include "editor/core/menu_runner.h"
#include "editor/core/page_commands.h"
#include "editor/core/paint_mode.h"
#include "editor/core/screen_commands.h"
#include "editor/core/screen_mode.h"
#include "editor/core/undo_history.h"
#include "editor/help/help_commands.h"
#include "editor/macros/macro_commands.h"
#include "editor/fonts/font_commands.h"
#include "editor/fonts/font_mode_commands.h"
#include "editor/files/file_commands.h"
#include "editor/fonts/font_chart_commands.h"
#include "editor/music/music_editor.h"
#include "editor/shell/os_shell.h"

// This is the reset of gCommands in the editor's unit list, so each full unit reset rebuilds the
// command table.
void RegisterEditorCommands() {
  // Emptying the table first means a repeated reset registers each command once instead of adding
  // copies.
  ResetCommandTable();
  // Each call after the emptying adds one subsystem's commands by id, so the editing loop can
  // dispatch any of them without including that subsystem.
  RegisterModeCommands();
  RegisterEditingCommands();
  RegisterMenuCommands();
  RegisterPageCommands();
  RegisterUndoCommands();
  RegisterFileCommands();
  RegisterScreenCommands();
  RegisterScreenModeCommands();
  RegisterColourCommands();
  RegisterDrawModeCommands();
  RegisterPaintModeCommands();
  // These are the animation mode and PAGE/ANIM commands declared in
  // editor/animation/animation_mode.h.
  RegisterAnimationCommands();
  RegisterBlockCommands();
  RegisterMusicCommands();
  RegisterFillFrameCommands();
  RegisterFontCommands();
  RegisterFontModeCommands();
  RegisterFontChartCommands();
  RegisterHelpCommands();
  RegisterBbsCommands();
  RegisterShellCommands();
  RegisterMacroCommands();
}
