// txq's units: the machine layer, the common layer, the configuration and
// the editor, in that order.
#include "editor/assembly/units.h"

#include "config/config_units.h"
#include "common/common_units.h"
#include "editor/assembly/editor_units.h"
#include "platform/platform_units.h"

namespace {

// The layers a program starts afresh; the machine comes before them.
std::vector<UnitList> ProgramLayers() { return {ConsoleUnits(), CommonUnits(), ConfigUnits(), EditorUnits()}; }

}  // namespace

void ResetUnits() {
  ResetUnitList(MachineUnits());
  ResetProgramUnits();
}

void ResetProgramUnits() {
  for (UnitList layer : ProgramLayers()) ResetUnitList(layer);
}

std::vector<Unit> ProgramUnits() {
  std::vector<Unit> all(MachineUnits().begin(), MachineUnits().end());
  for (UnitList layer : ProgramLayers()) all.insert(all.end(), layer.begin(), layer.end());
  return all;
}
