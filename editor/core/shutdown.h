// What the editor does after its loop ends: release the pages, give the
// screen back, show the end screen and return to the start directory.
#pragma once

// Returns the exit code.
int ShutdownEditor();
