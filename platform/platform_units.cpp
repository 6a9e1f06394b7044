#include "platform/platform_units.h"

#include "platform/bios.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/screen_memory.h"

// Not units: the signal handlers' restore record (terminal_restore.cpp), the
// temporary files they remove (safe_file.cpp), the rescue copies they write
// (rescue_writer.cpp, filled and emptied by the editor's gRescue) and the sound library with its
// device (speaker.cpp) belong to the process and the terminal backend that
// opens and closes them, not to a program run.

namespace {

constexpr Unit kMachineUnits[] = {
    {"gMachine", ResetMachine},
    {"gBios", ResetBios},
    {"gScreen", ResetScreenMemory},
};

// The console's window follows the screen's rows.
constexpr Unit kConsoleUnits[] = {
    {"gConsole", ResetConsole},
};

}  // namespace

UnitList MachineUnits() { return kMachineUnits; }
UnitList ConsoleUnits() { return kConsoleUnits; }

void ResetMachineUnits() {
  ResetUnitList(MachineUnits());
  ResetUnitList(ConsoleUnits());
}
