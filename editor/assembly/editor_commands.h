// Puts every subsystem's commands into the command table (emptied first).
// It is defined at the top of the program (editor/assembly/editor_commands.cpp), which
// may reach every subsystem; start-up calls it.
#pragma once

void RegisterEditorCommands();
