#include "config/config_units.h"

#include "config/bbs_code_list.h"
#include "config/config_loader.h"
#include "config/pick_list_file.h"

namespace {

// The pick list's empty entries take the file defaults from the settings.
constexpr Unit kConfigUnits[] = {
    {"gConfig", ResetConfigState},
    {"gPickList", ClearPickList},
    {"gBbsCodes", ClearBbsCodes},
};

}  // namespace

UnitList ConfigUnits() { return kConfigUnits; }
