// What the directory browser lists: the subdirectories of the current
// directory (with "/" after their names) and the files that match a mask,
// directories first, each group in alphabetical order.
#pragma once
#include <string>
#include <vector>

struct DirectoryListing {
  bool ok = true;               // false when the directory could not be read
  std::vector<std::string> names;
  size_t total = 0;             // names found, also those past the limit
};

// The most names the browser shows: 99 pages of 32.
constexpr size_t kMaxListedNames = 99 * 32;

// A mask the way the browser uses it: "" and a directory alone ("pics/")
// mean every file, "*" without an extension means "*.*", and an extension
// longer than a file record holds is cut.
std::string NormaliseMask(const std::string& mask);

// True when the file name matches the (normalised) mask. The mask's name and
// extension are matched against the file's separately, as on DOS: "*.*" and
// "PIC.*" also match a name without an extension. The extension "$$$" stands
// for the extensions of the pictures txq reads: the three configured ones
// and XB, BIN, PCB, TND, IDF, ADF and UTF8ANS.
bool MaskMatches(const std::string& mask, const std::string& fileName);

// The current directory's subdirectories (except "." and, at the root, "..")
// and its ordinary files that match mask; names beginning with "." are left
// out, except "..". Sorted, cut to kMaxListedNames.
DirectoryListing ListDirectory(const std::string& mask);
