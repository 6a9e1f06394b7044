// The configuration's units: where the settings came from, and the pick list.
#pragma once
#include "platform/unit_list.h"

UnitList ConfigUnits();
