// The load mode decides which extension field of a file record names the
// file to load: ANSI the ANSI extension, Avatar the Avatar one, ASCII the
// ASCII one, automatic the extension of the file last loaded.
#pragma once
#include <string>

#include "common/file_info.h"

// The field for the current LOADMODE.
std::string FileInfo::*ModeExtField();
// That field of info.
const std::string& ModeExt(const FileInfo& info);
