#include "editor/core/colour_commands.h"

#include "editor/core/colour_chooser.h"
#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/page_store.h"
#include "editor/core/picture_meta.h"

namespace {

// The status row is put back as it was after a palette on it: a menu item
// runs the palette while its menu is still open.
struct StatusRowKept {
  StatusRowKept() { SaveRect(4, 1, View().StatusRow, 80, View().StatusRow); }
  ~StatusRowKept() { RestoreRect(4, false, false); }
};

bool ChooseForeground() {
  StatusRowKept kept;
  return ChooseColor('F', gEditor.CURRENTFG);
}

// On an iCE page 16 backgrounds: the bright half is the top bit of the
// attribute, which the current foreground carries.
bool ChooseBackground() {
  StatusRowKept kept;
  const int count = BackgroundCount();
  const bool ice = count > 8;
  uint8_t bg = static_cast<uint8_t>(gEditor.CURRENTBG + (ice && (gEditor.CURRENTFG & 0x80) ? 8 : 0));
  if (!ChooseColor('B', bg, count)) return false;
  gEditor.CURRENTBG = bg & 7;
  if (ice) gEditor.CURRENTFG = static_cast<uint8_t>((gEditor.CURRENTFG & 0x7F) | (bg >= 8 ? 0x80 : 0));
  return true;
}

// The page fill background; a light grey fill gets a black foreground.
bool ChooseDefaultBack() {
  StatusRowKept kept;
  if (!ChooseColor('B', gPageFill.BlankBack)) return false;
  if (gPageFill.BlankBack == 7) gPageFill.BlankFore = 0;
  gPageFill.DefaultBack = gPageFill.BlankBack;
  gPageFill.DefaultFore = gPageFill.BlankFore;
  return true;
}

bool AdaptColour() { return ColorChooser(gEditor.CURRENTFG, gEditor.CURRENTBG); }

bool ExchangeAttribute() { return ExchangeAttr(1, 1, 80, Current().Lines); }

}  // namespace

void GetCursorColor() {
  const uint8_t attr = GetAttr(CursorX(), CursorY());
  gEditor.CURRENTFG = attr & 0x8F;
  gEditor.CURRENTBG = (attr >> 4) & 7;
}

bool ExchangeAttr(int x1, int y1, int x2, int y2, CellFilter inRegion) {
  const int page = gPages.CurrentPage;
  SaveUndo(page, false);
  uint8_t fg = gEditor.CURRENTFG, bg = gEditor.CURRENTBG;
  if (!ColorChooser(fg, bg)) return false;
  const uint8_t target = GetAttr(CursorX(), CursorY());
  const uint8_t replacement = static_cast<uint8_t>(16 * bg + fg);
  ++gPages.Changes;
  for (int line = y1; line <= y2; ++line)
    for (int x = x1; x <= x2; ++x) {
      if (inRegion != nullptr && !inRegion(x, line)) continue;
      const Cell c = GetPageCell(x, line, page);
      if (CellAttr(c) == target) PutPageCell(x, line, page, MakeCell(CellChar(c), replacement));
    }
  ShowPage(page);
  return true;
}

void RegisterColourCommands() {
  RegisterCommands({
      {CommandId::ChooseForeground, NoArg<ChooseForeground>, "choose the foreground"},
      {CommandId::ChooseBackground, NoArg<ChooseBackground>, "choose the background"},
      {CommandId::ChooseDefaultBack, NoArg<ChooseDefaultBack>, "choose the page fill background"},
      {CommandId::AdaptColour, NoArg<AdaptColour>, "colour grid"},
      {CommandId::ExchangeAttribute, NoArg<ExchangeAttribute>, "exchange an attribute"},
      {CommandId::TakeCursorColours, NoArg<GetCursorColor>, "colours under the cursor"},
  });
  RegisterColourChooserCommands();
}
