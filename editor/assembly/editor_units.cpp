/*
 * Lists the editor layer's units, each name paired with its reset function, in the order they are
 * reset, and hands the table out as a UnitList. The command table is one of these units: its reset
 * is RegisterEditorCommands, so it is emptied and refilled with every subsystem's commands. The
 * rescue files are reset and then given the file layer's ANSI encoder. txq_units.cpp places this
 * layer after the console, common and configuration layers, which is why the pages can take their
 * file defaults from settings that are already reset.
 */
#include "editor/assembly/editor_units.h"

#include "editor/animation/anim_sequence.h"
#include "formats/write_order.h"
#include "editor/blocks/block_mode.h"
#include "editor/blocks/move_copy_block.h"
#include "editor/blocks/region_mask.h"
#include "editor/core/last_block.h"
#include "editor/core/colour_chooser.h"
#include "editor/core/screen_commands.h"
#include "editor/animation/animation_mode.h"
#include "editor/core/draw_mode.h"
#include "editor/core/editing_loop.h"
#include "editor/core/grid_chooser.h"
#include "editor/assembly/editor_commands.h"
#include "editor/core/editor_keys.h"
#include "editor/core/key_table.h"
#include "editor/core/key_wait.h"
#include "editor/core/menu_bar.h"
#include "editor/core/menu_runner.h"
#include "editor/core/page_store.h"
#include "editor/core/paint_mode.h"
#include "editor/core/pending_command.h"
#include "editor/core/process12.h"
#include "editor/core/rescue_files.h"
#include "editor/core/screen_mode.h"
#include "editor/files/directory_browser.h"
#include "editor/core/typing.h"
#include "editor/core/undo_history.h"
#include "editor/help/help_viewer.h"
#include "formats/font.h"
#include "editor/fonts/large_letter.h"
#include "formats/buffered_file.h"
#include "editor/files/rescue_encoding.h"
#include "formats/music_buffer.h"
#include "editor/music/music_editor.h"
#include "editor/macros/macros.h"

namespace {

// The rescue files are written by the file layer's ANSI writer.
void ResetRescueFiles() {
  // The encoder is assigned only after the reset, so it stays in place whatever the reset leaves
  // in gRescue.
  ResetRescue();
  // The rescue unit gets its writer here, where the file layer can be reached.
  gRescue.encode = RescueAnsiBytes;
}

// The pages take their file defaults from the settings, which the common
// layer has reset before.
constexpr Unit kEditorUnits[] = {
    {"gBlocks", ResetBlocks},
    {"gPages", ResetPageStore},
    {"gUndoHistory", ResetUndoHistory},
    {"gScreenMode", ResetScreenMode},
    {"gProcess12", ResetProcess12},
    {"gDirMask", ResetDirMask},
    {"gBufferedFile", AbandonBuffered},
    {"gMusic", ResetMusic},
    {"gWriteOrder", ResetWriteOrder},
    {"gGridChooser", ResetGridChooser},
    {"gMenuBar", ResetMenuBar},
    {"gMenuRun", ResetMenuRun},
    {"gPendingCommand", ResetPendingCommand},
    {"gTyping", ResetTyping},
    {"gDrawMode", ResetDrawMode},
    {"gPaint", ResetPaint},
    {"gColourChooser", ResetColourChooser},
    {"gScrollRuler", ResetScrollRuler},
    {"gEditLoop", ResetEditLoop},
    {"gKeyWait", ResetKeyWait},
    {"gModeLoop", ResetModeLoop},
    {"gEditorKeys", ResetEditorKeys},
    {"gMusicEditor", ResetMusicEditor},
    // The table is filled again with every subsystem's commands.
    {"gCommands", RegisterEditorCommands},
    {"gRescue", ResetRescueFiles},
    {"gAnimation", ResetAnimation},
    {"gAnimationMode", ResetAnimationMode},
    {"gRegion", ResetRegion},
    {"gBlockMenu", ResetBlockMenu},
    {"gFloating", ResetFloatingBlock},
    {"gFont", ResetFont},
    {"gLetterRing", ResetLetterRing},
    {"gHelpFile", ResetHelpFile},
    {"gMacros", ResetMacros},
};

}  // namespace

// The table is constexpr with static storage, so the list handed out stays valid for the whole
// program.
UnitList EditorUnits() { return kEditorUnits; }
