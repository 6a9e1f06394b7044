// The program's units in one ordered list, each with its reset: start-up,
// the command-line tools, the tests and the fuzz targets all reset through
// it, so a new unit added to its layer's list is reset everywhere. The list
// is put together at the top (editor/assembly/txq_units.cpp): it names every layer.
#pragma once
#include <vector>

#include "platform/unit_list.h"

// Every unit, lowest layer first: a fresh machine and a fresh program.
void ResetUnits();
// The units above the machine (console and up): a program starting on the
// machine it was given, whose key buffer and memory stay as they are.
void ResetProgramUnits();
// The whole list in its order.
std::vector<Unit> ProgramUnits();
