// The status-row messages of the file readers and writers: "Saving ...",
// "Loading ..." and what went wrong.
#pragma once
#include <string_view>

#include "editor/core/status_line.h"  // PutStatusText, StatusAttr
#include "platform/screen_memory.h"

// Clears the status row in the status colours and writes text from column
// 1, cut at the right edge so that a long file name never scrolls the
// screen. The console's text attribute and cursor are left as they were.
void ShowFileStatus(std::string_view text);
