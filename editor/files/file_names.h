// File names as the dialogs handle them: split into directory, name and
// extension, directories made absolute, wildcard masks matched without
// regard to case, and long texts shortened for a field on the screen.
#pragma once
#include <string>
#include <string_view>

struct SplitName {
  std::string dir;   // up to and with the last "/"; empty when none
  std::string name;  // without the extension
  std::string ext;   // without its dot; empty when none
};

// The extension is what follows the last dot of the last path component; a
// leading dot (".profile") belongs to the name.
SplitName SplitFileName(std::string_view text);
// dir with a "/" at its end (empty stays empty).
std::string DirWithSlash(std::string dir);
// dir relative to the current directory made absolute, with a "/" at its
// end; an empty dir is the current directory itself.
std::string AbsoluteDir(const std::string& dir);
// True when text contains "*" or "?".
bool HasWildcards(std::string_view text);
// "*" matches any run of characters, "?" any one; letters match without
// regard to case. Nothing else is special.
bool WildcardMatch(std::string_view mask, std::string_view text);
// text when it fits in width characters, otherwise "..." and its end.
std::string ShortenLeft(const std::string& text, size_t width);
