// Replacing a file only once its new contents are complete: the bytes go to
// a temporary file in the same directory, which is flushed to disk and then
// renamed over the old file. A failed write leaves the old file untouched.
#pragma once
#include <string>
#include <string_view>

// False on failure, with the reason in *error when given.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
