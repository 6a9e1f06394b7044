// The editor as a program: every unit reset in its order, then the editor
// from start-up to shutdown.
#pragma once
#include <string>
#include <vector>

#include "editor/core/startup.h"

// Runs the whole editor; args are the program's parameters. Returns the exit code.
int RunEditor(const std::vector<std::string>& args, const EditorOptions& options = {});

// The units' initialisation, in the order the editor needs it (also for
// tests that drive single commands).
void InitEditorUnits();
