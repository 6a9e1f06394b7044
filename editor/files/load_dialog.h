// Load (F3): the "Load File" popup that asks for a file name or a mask.
#pragma once
#include "common/file_info.h"

// A name without an extension gets the one of the load mode (automatic mode:
// any, through the directory browser); a text with "*" or "?" is remembered
// as the directory mask and opens the browser. True when request names the
// file to load: a fresh record with the directory (made absolute), the name
// and, in the load mode's extension field, the extension.
bool LoadFileDialog(FileInfo& request);

// The file a text (typed, or chosen in the browser) names, as LoadFileDialog
// puts it into a fresh record.
FileInfo LoadRequestFor(const std::string& text);
