#include "editor/fonts/font_chart_commands.h"

#include "editor/core/command_table.h"
#include "editor/core/last_block.h"
#include "editor/fonts/define_font.h"
#include "editor/fonts/view_font.h"

namespace {

// The block list runs it right after the block was marked: the block is
// LastBlock, with the region mask still in place for a shaped one.
bool FontFromBlock() {
  const BlockRect r = gBlocks.LastBlock;
  return DefineFont(r.left, r.top, r.right, r.bottom);
}

}  // namespace

void RegisterFontChartCommands() {
  RegisterCommands({
      {CommandId::FontFromBlock, NoArg<FontFromBlock>, "define a font character from the block"},
      {CommandId::ViewFont, NoArg<ViewFont>, "view the font and re-base its characters"},
      {CommandId::RemoveCharacter, NoArg<RemoveCharacter>, "remove characters from the font"},
  });
}
