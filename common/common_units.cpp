#include "common/common_units.h"

#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/line_input.h"
#include "common/menu_colours.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"

namespace {

// The settings come first: later resets take their defaults from them. The
// keyboard and the screen access read the video mode from the BIOS data.
constexpr Unit kCommonUnits[] = {
    {"gEditor", SetDefaults},
    {"gPageFill", ResetPageFill},
    {"gCharSet", ResetCharSet},
    {"gStartup", ResetStartup},
    {"gKeyboard", InitKeyboard},
    {"gScreenAccess", InitScreenAccess},
    {"gLineInput", InitLineInput},
    {"gScreenSlots", ResetScreenSlots},
    {"gMenuColours", ResetMenuColours},
};

}  // namespace

UnitList CommonUnits() { return kCommonUnits; }
