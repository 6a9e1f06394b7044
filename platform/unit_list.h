// A unit of the program: one module's state with the function that puts it
// back as the program starts. Each layer lists its units in the order their
// resets depend on one another; a program's list is its layers' lists one
// after the other, lowest layer first.
#pragma once
#include <span>

struct Unit {
  const char* name;  // the state's name, e.g. "gEditor"
  void (*reset)();
};

using UnitList = std::span<const Unit>;

inline void ResetUnitList(UnitList units) {
  for (const Unit& unit : units) unit.reset();
}
