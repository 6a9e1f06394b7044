#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Fail(SafeFile& f) {
  if (f.error.empty()) f.error = std::strerror(errno);
}

// Replacing a link would cut it; the file it points to is what the user
// means.
std::string ResolveTarget(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) != nullptr) return resolved;
  }
  return path;
}

void SyncDirectory(const std::string& dir) {
  int d = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d < 0) return;
  fsync(d);  // the rename itself is durable only once the directory is
  close(d);
}

}  // namespace

SafeFile::~SafeFile() {
  if (fd >= 0) SafeFileAbandon(*this);
}

bool SafeFileBegin(SafeFile& f, const std::string& path) {
  if (f.fd >= 0) SafeFileAbandon(f);
  f.error.clear();
  f.target = ResolveTarget(path);
  if (f.target.empty() || f.target.back() == '/') {
    errno = EISDIR;
    Fail(f);
    return false;
  }
  std::string dir = DirectoryOf(f.target);
  std::string prefix = (dir == "/" ? "/" : dir + "/") + "." + BaseOf(f.target) + ".";
  // Names only need to differ from those of other writers at the same
  // moment; the process id and a counter see to that, the clock to the rest.
  static uint64_t counter = 0;
  uint64_t unique = static_cast<uint64_t>(getpid()) << 32 ^
                    static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^ ++counter;
  for (int attempt = 0; attempt < 100; ++attempt) {
    f.temp = prefix + std::to_string((unique + static_cast<uint64_t>(attempt) * 7919) % 100000000) + ".tmp";
    f.fd = open(f.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (f.fd >= 0) break;
    if (errno != EEXIST) break;
  }
  if (f.fd < 0) {
    Fail(f);
    f.temp.clear();
    return false;
  }
  // The new file keeps the permissions of the one it replaces.
  struct stat st;
  if (stat(f.target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) fchmod(f.fd, st.st_mode & 07777);
  return true;
}

bool SafeFileWrite(SafeFile& f, const void* data, size_t size) {
  if (f.fd < 0 || !f.error.empty()) return false;
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(f.fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(f);
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool SafeFileCommit(SafeFile& f) {
  if (f.fd < 0) {
    if (f.error.empty()) f.error = "file not open";
    return false;
  }
  if (f.error.empty() && fsync(f.fd) != 0) Fail(f);
  if (close(f.fd) != 0) Fail(f);
  f.fd = -1;
  if (f.error.empty() && rename(f.temp.c_str(), f.target.c_str()) != 0) Fail(f);
  if (!f.error.empty()) {
    unlink(f.temp.c_str());
    f.temp.clear();
    return false;
  }
  f.temp.clear();
  SyncDirectory(DirectoryOf(f.target));
  return true;
}

void SafeFileAbandon(SafeFile& f) {
  if (f.fd >= 0) close(f.fd);
  f.fd = -1;
  if (!f.temp.empty()) unlink(f.temp.c_str());
  f.temp.clear();
}
