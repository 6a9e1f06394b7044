// Alt-X: offers to save every changed page, then ends the editing loop
// unless the user cancelled.
#pragma once

void QuitEditor();
