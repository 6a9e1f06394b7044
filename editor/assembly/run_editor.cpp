/*
 * Resets the program's units, makes input fields fill with blanks, then starts the editor with its
 * arguments.
 */
#include "editor/assembly/run_editor.h"

#include "common/line_input.h"
#include "editor/assembly/units.h"

void InitEditorUnits() {
  ResetProgramUnits();
  gLineInput.FieldFill = ' ';
}

int RunEditor(const std::vector<std::string>& args, const EditorOptions& options) {
  InitEditorUnits();
  return StartEditor(args, options);
}
