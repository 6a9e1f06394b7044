#include "core/common/common_units.h"

#include "core/common/editor_state.h"
#include "core/common/grid_chooser.h"
#include "core/common/keyboard.h"
#include "core/common/line_input.h"
#include "core/common/menu_colours.h"
#include "core/common/screen_access.h"
#include "core/common/screen_slots.h"

namespace {

// The settings come first: later resets take their defaults from them. The
// keyboard and the screen access read the video mode from the BIOS data.
constexpr Unit kCommonUnits[] = {
    {"gEditor", SetDefaults},
    {"gSession", ResetSession},
    {"gKeyboard", InitKeyboard},
    {"gScreenAccess", InitScreenAccess},
    {"gLineInput", InitLineInput},
    {"gScreenSlots", ResetScreenSlots},
    {"gMenuColours", ResetMenuColours},
    {"gGridChooser", ResetGridChooser},
};

}  // namespace

UnitList CommonUnits() { return kCommonUnits; }
