// Alt-X: offers to save every changed page and the changed font, then ends
// the editing loop unless the user cancelled.
#pragma once

void QuitEditor();
