/*
 * Lists each editor-side global by name beside the function that resets it, and EditorUnits hands
 * the whole table out as a UnitList. Most entries point straight at a subsystem's reset. The
 * rescue entry goes through a local helper that also sets the encoder. The command-table entry
 * refills the table by registering every subsystem's commands again.
 */
#include "apps/editor_units.h"

#include "animation/anim_sequence.h"
#include "animation/write_order.h"
#include "blocks/block_mode.h"
#include "blocks/move_copy_block.h"
#include "blocks/region_mask.h"
#include "core/last_block.h"
#include "core/draw_mode.h"
#include "core/editing_loop.h"
#include "core/editor_commands.h"
#include "core/editor_keys.h"
#include "core/help_request.h"
#include "core/key_wait.h"
#include "core/load_request.h"
#include "core/menu_bar.h"
#include "core/menu_runner.h"
#include "core/page_store.h"
#include "core/paint_mode.h"
#include "core/pending_command.h"
#include "core/rescue_files.h"
#include "core/typing.h"
#include "extras/help_viewer.h"
#include "fonts/font.h"
#include "fonts/large_letter.h"
#include "formats/buffered_file.h"
#include "formats/rescue_encoding.h"
#include "music/music_buffer.h"
#include "music/music_editor.h"

namespace {

// The rescue files are written by the file layer's ANSI writer.
void ResetRescueFiles() {
  ResetRescue();
  // Assigned after ResetRescue, so whatever the reset leaves in encode is replaced by
  // RescueAnsiBytes.
  gRescue.encode = RescueAnsiBytes;
}

// The pages take their file defaults from the settings, which the common
// layer has reset before.
constexpr Unit kEditorUnits[] = {
    {"gBlocks", ResetBlocks},
    {"gPages", ResetPageStore},
    {"gBufferedFile", AbandonBuffered},
    {"gLoadRequest", ResetLoadRequest},
    {"gMusic", ResetMusic},
    {"gWriteOrder", ResetWriteOrder},
    {"gMenuBar", ResetMenuBar},
    {"gMenuRun", ResetMenuRun},
    {"gPendingCommand", ResetPendingCommand},
    {"gTyping", ResetTyping},
    {"gDrawMode", ResetDrawMode},
    {"gPaint", ResetPaint},
    {"gEditLoop", ResetEditLoop},
    {"gKeyWait", ResetKeyWait},
    {"gEditorKeys", ResetEditorKeys},
    {"gMusicEditor", ResetMusicEditor},
    // The table is filled again with every subsystem's commands.
    {"gCommands", RegisterEditorCommands},
    {"gRescue", ResetRescueFiles},
    {"gAnimation", ResetAnimation},
    {"gRegion", ResetRegion},
    {"gBlockMenu", ResetBlockMenu},
    {"gFloating", ResetFloatingBlock},
    {"gFont", ResetFont},
    {"gLetterRing", ResetLetterRing},
    {"gHelpRequest", ResetHelpRequest},
    {"gHelpFile", ResetHelpFile},
};

}  // namespace

// kEditorUnits has static storage, so a list returned from here never outlives the array it is
// built from.
UnitList EditorUnits() { return kEditorUnits; }
