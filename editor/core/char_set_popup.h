// The popup that lists the ten character sets and makes the chosen one
// current (SCREEN menu "Set CharSet").
#pragma once

// True when a set was chosen; Esc changes nothing.
bool ChangeCharSet();
