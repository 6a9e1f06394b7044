/*
 * Decides where the programs' own files live. FindHomeDir tries the TXQ variable, then the
 * program's folder when it holds the data marker, then the installed data folder, and falls back
 * to the program's folder. UsesUserConfigDir repeats the same probes to decide whether files are
 * read from and written to the user's configuration directory instead. HomeFileForRead and
 * HomeFileForWrite depend on gStartup.HomeDir, so ResetStartup must have run first.
 */
#include "common/home_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/editor_state.h"

namespace fs = std::filesystem;

namespace {

// The file whose presence marks a folder as holding the shipped data.
constexpr const char* kDataMarker = "TXQ.HLP";

// Where an installed copy keeps its data, relative to the folder of the
// program (set by the build from the install directories).
#ifndef TXQ_DATA_FROM_BIN
#define TXQ_DATA_FROM_BIN "../share/txq"
#endif

// Adds '/' only when it is missing: "a" becomes "a/", "a/" stays as it is, and an empty string
// becomes "/".
std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

bool IsWritableDir(const std::string& dir) { return access(dir.c_str(), W_OK | X_OK) == 0; }

bool HoldsData(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / kDataMarker, ec);
}

// weakly_canonical resolves the ".." even when the tail does not exist; on an error the result is
// empty, which callers treat as no installed copy.
std::string InstalledDataDir(const fs::path& programDir) {
  std::error_code ec;
  const fs::path data = fs::weakly_canonical(programDir / TXQ_DATA_FROM_BIN, ec);
  return ec ? std::string() : WithSlash(data.string());
}

fs::path ProgramDir() {
  std::error_code ec;
  // /proc/self/exe names the running binary; when it cannot be read the path is empty and
  // FindHomeDir uses the current directory.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path();
}

bool TxqVariableSet() {
  const char* env = std::getenv("TXQ");
  return env && *env;
}

}  // namespace

std::string FindHomeDir() {
  if (TxqVariableSet()) return WithSlash(std::getenv("TXQ"));
  const fs::path self = ProgramDir();
  if (self.empty()) return WithSlash(CurrentDirectory());
  if (HoldsData(self)) return WithSlash(self.string());
  const std::string installed = InstalledDataDir(self);
  // The installed folder wins only when it really holds the marker file; otherwise the program's
  // own folder is the home even without data.
  if (!installed.empty() && HoldsData(installed)) return installed;
  return WithSlash(self.string());
}

std::string UserConfigDir() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg) return WithSlash(std::string(xdg) + "/txq");
  const char* home = std::getenv("HOME");
  return WithSlash(std::string(home && *home ? home : ".") + "/.config/txq");
}

bool UsesUserConfigDir() {
  if (!IsWritableDir(gStartup.HomeDir)) return true;
  if (TxqVariableSet()) return false;
  const fs::path self = ProgramDir();
  // The home counts as an installed copy only when it is exactly the installed data folder, both
  // sides compared with a trailing slash.
  return !self.empty() && !HoldsData(self) && InstalledDataDir(self) == WithSlash(gStartup.HomeDir);
}

std::string HomeFileForRead(const std::string& name) {
  std::string user = UserConfigDir() + name;
  std::error_code ec;
  // The user's copy is read only when it exists; otherwise the shipped file in the home is read.
  if (UsesUserConfigDir() && fs::exists(user, ec)) return user;
  return gStartup.HomeDir + name;
}

std::string HomeFileForWrite(const std::string& name) {
  if (!UsesUserConfigDir()) return gStartup.HomeDir + name;
  std::error_code ec;
  // An error creating the directory is ignored; the same path is returned either way.
  fs::create_directories(UserConfigDir(), ec);
  return UserConfigDir() + name;
}

std::string CurrentDirectory() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  // When the current directory cannot be found, "./" stands for it.
  return ec ? std::string("./") : WithSlash(p.string());
}
