#include "common/home_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/editor_state.h"

namespace fs = std::filesystem;

namespace {

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

bool IsWritableDir(const std::string& dir) { return access(dir.c_str(), W_OK | X_OK) == 0; }

}  // namespace

std::string FindHomeDir() {
  const char* env = std::getenv("TXQ");
  if (env && *env) return WithSlash(env);
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return WithSlash(CurrentDirectory());
  return WithSlash(self.parent_path().string());
}

std::string UserConfigDir() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg) return WithSlash(std::string(xdg) + "/txq");
  const char* home = std::getenv("HOME");
  return WithSlash(std::string(home && *home ? home : ".") + "/.config/txq");
}

std::string HomeFileForRead(const std::string& name) {
  std::string user = UserConfigDir() + name;
  std::error_code ec;
  if (!IsWritableDir(gStartup.HomeDir) && fs::exists(user, ec)) return user;
  return gStartup.HomeDir + name;
}

std::string HomeFileForWrite(const std::string& name) {
  if (IsWritableDir(gStartup.HomeDir)) return gStartup.HomeDir + name;
  std::error_code ec;
  fs::create_directories(UserConfigDir(), ec);
  return UserConfigDir() + name;
}

std::string CurrentDirectory() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  return ec ? std::string("./") : WithSlash(p.string());
}
