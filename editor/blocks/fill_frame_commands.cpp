#include "editor/blocks/fill_frame_commands.h"

#include "editor/blocks/blend.h"
#include "editor/blocks/border_fill.h"
#include "editor/blocks/fill_cells.h"
#include "editor/blocks/fill_prompt.h"
#include "editor/blocks/frames.h"
#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "editor/core/page_store.h"

namespace {

// The menu asks before it closes; the fill that follows finds the mode.
bool AskFillMode(char kind) {
  gSession.FillMode = FillPrompt(kind);
  return gSession.FillMode != 27;
}

bool FillScreenPrompt() { return AskFillMode('S'); }
bool FillFramePrompt() { return AskFillMode('B'); }

// After the menu has closed: the whole viewport in the mode asked for.
bool FillScreen() {
  const BlockRect viewport{1, View().FirstRow, 80, View().LastRow};
  return FillCells(viewport, gSession.FillMode, gSession.FillChar, CurrentAttr(), false, true);
}

// The block list's Blend row: the block is the one just marked.
bool BlendBlock() {
  const BlockRect r = gBlocks.LastBlock;
  return Blend(r.left, r.top, r.right, r.bottom);
}

}  // namespace

void RegisterFillFrameCommands() {
  RegisterCommands({
      {CommandId::FrameScreen, FrameScreen, "frame the screen"},
      {CommandId::FrameText, FrameText, "frame the text"},
      {CommandId::Frame, FrameBlock, "frame a block"},
      {CommandId::BorderFill, BorderFill, "fill the enclosed area"},
      {CommandId::FillScreen, FillScreen, "fill the screen"},
      {CommandId::FillScreenPrompt, FillScreenPrompt, "ask how to fill the screen"},
      {CommandId::FillFramePrompt, FillFramePrompt, "ask how to fill the enclosed area"},
      {CommandId::BlendBlock, BlendBlock, "blend the marked block"},
  });
}
