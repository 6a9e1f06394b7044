// The machine layer's units. The machine itself (key buffer, heap figures,
// BIOS data, screen memory) is set up by whoever provides it: the terminal
// backend, the headless session, a test. The console is the text output
// every program starts afresh.
#pragma once
#include "platform/unit_list.h"

UnitList MachineUnits();
UnitList ConsoleUnits();
// Both, in order: a fresh machine.
void ResetMachineUnits();
