/*
 * Holds the settings, resets them to defaults with the current directories, and packs colours into
 * attributes.
 */
#include "core/common/editor_state.h"

#include "core/common/home_dir.h"

EditorState gEditor;

void SetDefaults() {
  gEditor = EditorState{};
  gEditor.HomeDir = FindHomeDir();
  gEditor.StartDir = CurrentDirectory();
}

// Foreground 14 on background 1 gives 14 + 16 = 30.
uint8_t CurrentAttr() { return static_cast<uint8_t>(gEditor.CURRENTFG + 16 * gEditor.CURRENTBG); }
uint8_t BlankAttr() { return static_cast<uint8_t>(gEditor.BlankFore + 16 * gEditor.BlankBack); }
