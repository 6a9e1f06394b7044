// The units every program built on the editor's common layer shares.
#pragma once
#include "platform/unit_list.h"

UnitList CommonUnits();
