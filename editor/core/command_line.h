// The picture named on txq's command line.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/file_info.h"

// True for an option such as "/IMPORT=FILE": a "/" and a word up to "=" or
// the end, with no further "/" before the "=" and no such file on disk.
// Absolute paths (which also begin with "/") are not options.
bool IsOptionArgument(const std::string& arg);
// The load request for the first argument that is not an option, split into
// directory (made absolute against startDir, with "/"), name and extension;
// nothing when every argument is an option.
std::optional<FileInfo> CommandLineRequest(const std::vector<std::string>& args, const std::string& startDir);
