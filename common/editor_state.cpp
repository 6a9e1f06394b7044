/*
 * Defines the global settings and start-up records. SetDefaults rebuilds the settings and then
 * calls each narrower reset, so ResetStartup looks up the home and current directories anew every
 * time it runs.
 */
#include "common/editor_state.h"

#include "common/home_dir.h"
#include "platform/cell.h"

EditorState gEditor;
PageFillState gPageFill;
CharSetState gCharSet;
StartupState gStartup;

void SetDefaults() {
  gEditor = EditorState{};
  ResetPageFill();
  ResetCharSet();
  ResetStartup();
}

void ResetPageFill() { gPageFill = PageFillState{}; }

void ResetCharSet() { gCharSet = CharSetState{}; }

void ResetStartup() {
  gStartup = StartupState{};
  gStartup.HomeDir = FindHomeDir();
  gStartup.StartDir = CurrentDirectory();
}

uint8_t CurrentAttr() { return AttrOf(gEditor.CURRENTFG, gEditor.CURRENTBG); }
uint8_t SubmenuTextAttr() { return AttrOf(gEditor.SUBMENUFG, gEditor.SUBMENUBG); }
// Packs foreground plus 16 times background: BlankFore 14 on BlankBack 0 gives 14, and 7 on 1
// gives 23.
uint8_t BlankAttr() { return static_cast<uint8_t>(gPageFill.BlankFore + 16 * gPageFill.BlankBack); }
