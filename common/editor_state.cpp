#include "common/editor_state.h"

#include "common/home_dir.h"
#include "platform/cell.h"

EditorState gEditor;
SessionState gSession;

void SetDefaults() {
  gEditor = EditorState{};
  ResetSession();
}

void ResetSession() {
  gSession = SessionState{};
  gSession.HomeDir = FindHomeDir();
  gSession.StartDir = CurrentDirectory();
}

uint8_t CurrentAttr() { return AttrOf(gEditor.CURRENTFG, gEditor.CURRENTBG); }
uint8_t SubmenuTextAttr() { return AttrOf(gEditor.SUBMENUFG, gEditor.SUBMENUBG); }
uint8_t BlankAttr() { return static_cast<uint8_t>(gSession.BlankFore + 16 * gSession.BlankBack); }
