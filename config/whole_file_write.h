// Writing a whole file at once through the safe replacement of the platform:
// the old file is replaced only once the new contents are complete.
#pragma once
#include <string>
#include <string_view>

// False on failure, with the path and the reason in *error when given.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
