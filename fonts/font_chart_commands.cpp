#include "fonts/font_chart_commands.h"

#include "core/command_table.h"
#include "core/last_block.h"
#include "fonts/define_font.h"
#include "fonts/view_font.h"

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
      {CommandId::FontFromBlock, FontFromBlock, "define a font character from the block"},
      {CommandId::ViewFont, ViewFont, "view the font and re-base its characters"},
      {CommandId::RemoveCharacter, RemoveCharacter, "remove characters from the font"},
  });
}
