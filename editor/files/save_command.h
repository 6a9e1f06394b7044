// Save (F2): asks the save options when needed and writes the current page in
// every format ticked in its file record.
#pragma once

// True when the page was saved: every ticked format that can be written was
// written. False when the dialog was cancelled, a file could not be written
// (the user has been told; the old file stays and the page still counts as
// changed), or nothing was written at all.
bool SaveCommand();
