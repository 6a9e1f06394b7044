// Loads the file a request names into the current page, in the format the
// LOADMODE setting names or the one format detection finds.
#pragma once
#include "core/file_info.h"

// True when the file was loaded.
bool LoadFile(const FileInfo& request);
