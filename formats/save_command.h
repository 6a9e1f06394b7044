// Save (F2): asks the save options when needed and writes the current page in
// every format ticked in its file record.
#pragma once

// True when the page was saved; false when the save was cancelled or failed.
bool SaveCommand();
