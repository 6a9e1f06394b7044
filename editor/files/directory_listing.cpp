/*
 * Builds the browser's listing from one pass over the current directory. Each entry is stat'ed:
 * directories are kept with "/" appended, and regular files are kept when MaskMatches accepts
 * them. The two groups are sorted separately with NameBefore and joined with directories first.
 * MaskMatches compares the name and the extension separately with WildcardMatch, except that an
 * extension of "$$$" is looked up in the picture formats instead.
 */
#include "editor/files/directory_listing.h"

#include <dirent.h>
#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>

#include "common/editor_state.h"
#include "common/text_utils.h"
#include "common/file_info.h"
#include "editor/files/file_names.h"
#include "formats/picture_formats.h"

namespace {

// Alphabetical without regard to case; names that differ only in case keep
// a fixed order among themselves.
bool NameBefore(const std::string& a, const std::string& b) {
  const std::string ua = UpCaseText(a), ub = UpCaseText(b);
  // Upper-cased names decide first and the bytes break ties, so "PIC" sorts before "Pic" and the
  // order stays strict.
  return ua != ub ? ua < ub : a < b;
}

}  // namespace

std::string NormaliseMask(const std::string& mask) {
  SplitName split = SplitFileName(mask);
  if (split.name.empty() && split.ext.empty()) return split.dir + "*.*";
  // A trailing "*" with no extension gains ".*" unless the mask ended in a dot; a trailing dot is
  // kept by the return below.
  if (split.ext.empty() && !split.name.empty() && split.name.back() == '*' && mask.back() != '.')
    return split.dir + split.name + ".*";
  if (split.ext.size() > FileInfo::kExtWidth) split.ext.resize(FileInfo::kExtWidth);
  if (split.ext.empty()) return split.dir + split.name + (mask.back() == '.' ? "." : "");
  return split.dir + split.name + "." + split.ext;
}

bool MaskMatches(const std::string& mask, const std::string& fileName) {
  const SplitName m = SplitFileName(mask);
  const SplitName f = SplitFileName(fileName);
  if (!WildcardMatch(m.name, f.name)) return false;
  if (m.ext == "$$$") {
    // The configured three and the other formats txq reads.
    const PictureFormatEntry* e = FormatWithExtension(f.ext, gEditor);
    return e != nullptr && e->read != nullptr;
  }
  return WildcardMatch(m.ext, f.ext);
}

DirectoryListing ListDirectory(const std::string& mask) {
  DirectoryListing out;
  DIR* dir = opendir(".");
  if (dir == nullptr) {
    out.ok = false;
    return out;
  }
  char here[4096];
  // If getcwd fails, the root test is false and ".." stays in the listing.
  const bool atRoot = getcwd(here, sizeof here) != nullptr && std::string(here) == "/";
  std::vector<std::string> dirs, files;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || (name == ".." && atRoot)) continue;
    if (name[0] == '.' && name != "..") continue;
    struct stat st;
    // stat follows links, so a link to a directory is listed as a directory.
    if (stat(name.c_str(), &st) != 0) continue;  // a dangling link
    if (S_ISDIR(st.st_mode))
      dirs.push_back(name + "/");
    else if (S_ISREG(st.st_mode) && MaskMatches(mask, name))
      files.push_back(name);
  }
  closedir(dir);
  std::sort(dirs.begin(), dirs.end(), NameBefore);
  std::sort(files.begin(), files.end(), NameBefore);
  out.names = std::move(dirs);
  out.names.insert(out.names.end(), files.begin(), files.end());
  // Counted before the cut. Because directories come first, the cut drops files before
  // directories.
  out.total = out.names.size();
  if (out.names.size() > kMaxListedNames) out.names.resize(kMaxListedNames);
  return out;
}
