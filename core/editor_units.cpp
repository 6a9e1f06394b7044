/*
 * Pairs each of the editor layer's global state objects, by name, with the function that resets
 * it. The key table comes last, after the menu, typing and editing-loop state.
 */
#include "core/editor_units.h"

#include "animation/write_order.h"
#include "blocks/block_state.h"
#include "core/editing_loop.h"
#include "core/editor_keys.h"
#include "core/menu_bar.h"
#include "core/menu_runner.h"
#include "core/page_store.h"
#include "core/pending_command.h"
#include "core/typing.h"
#include "formats/buffered_file.h"
#include "formats/picture_load_state.h"
#include "music/music_buffer.h"

namespace {

// The pages take their file defaults from the settings, which the common
// layer has reset before.
constexpr Unit kEditorUnits[] = {
    {"gBlocks", ResetBlocks},
    {"gPages", ResetPageStore},
    {"gBufferedFile", AbandonBuffered},
    {"gPictureLoad", ResetPictureLoad},
    {"gMusic", ResetMusic},
    {"gWriteOrder", ResetWriteOrder},
    {"gMenuBar", ResetMenuBar},
    {"gMenuRun", ResetMenuRun},
    {"gPendingCommand", ResetPendingCommand},
    {"gTyping", ResetTyping},
    {"gEditLoop", ResetEditLoop},
    {"gEditorKeys", ResetEditorKeys},
};

}  // namespace

// Returns the list unchanged, in the order written above.
UnitList EditorUnits() { return kEditorUnits; }
