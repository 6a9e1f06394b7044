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

// The menu asks before it closes; the fill that follows is given the answer
// (the mode as the number, the fill character).
bool AskFillMode(char kind, CommandArg& arg) {
  arg.number = FillPrompt(kind, &arg.character);
  return arg.number != 27;
}

bool FillScreenPrompt(CommandArg& arg) { return AskFillMode('S', arg); }
bool FillFramePrompt(CommandArg& arg) { return AskFillMode('B', arg); }

// After the menu has closed: the whole viewport in the mode asked for (0:
// ask now).
bool FillScreen(CommandArg& arg) {
  const BlockRect viewport{1, View().FirstRow, 80, View().LastRow};
  uint8_t mode = static_cast<uint8_t>(arg.number), ch = arg.character;
  return FillCells(viewport, mode, ch, CurrentAttr(), false, true);
}

// The block list's Blend row: the block is the one just marked.
bool BlendBlock() {
  const BlockRect r = gBlocks.LastBlock;
  return Blend(r.left, r.top, r.right, r.bottom);
}

}  // namespace

void RegisterFillFrameCommands() {
  RegisterCommands({
      {CommandId::FrameScreen, NoArg<FrameScreen>, "frame the screen"},
      {CommandId::FrameText, NoArg<FrameText>, "frame the text"},
      {CommandId::Frame, NoArg<FrameBlock>, "frame a block"},
      {CommandId::BorderFill, BorderFill, "fill the enclosed area"},
      {CommandId::FillScreen, FillScreen, "fill the screen"},
      {CommandId::FillScreenPrompt, FillScreenPrompt, "ask how to fill the screen"},
      {CommandId::FillFramePrompt, FillFramePrompt, "ask how to fill the enclosed area"},
      {CommandId::BlendBlock, NoArg<BlendBlock>, "blend the marked block"},
  });
}
