#include "platform/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// How many symbolic links are followed before the name counts as a loop
// (the kernel's own limit).
constexpr int kMaxLinks = 40;
// Our temporary files: ".<name>.txq<pid>-<number>.tmp" beside the target.
constexpr char kTempMark[] = ".txq";
constexpr char kTempEnd[] = ".tmp";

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

// The temporary files open now, for the signal handlers: fixed storage
// that a handler can read without allocating.
struct OpenTemps {
  static constexpr int kSlots = 8;
  char path[kSlots][PATH_MAX] = {};
  volatile sig_atomic_t used[kSlots] = {};
};
OpenTemps gOpenTemps;

void NoteTemp(const std::string& temp) {
  if (temp.size() >= PATH_MAX) return;
  for (int i = 0; i < OpenTemps::kSlots; ++i) {
    if (gOpenTemps.used[i]) continue;
    std::memcpy(gOpenTemps.path[i], temp.c_str(), temp.size() + 1);
    gOpenTemps.used[i] = 1;
    return;
  }
}

void ForgetTemp(const std::string& temp) {
  for (int i = 0; i < OpenTemps::kSlots; ++i)
    if (gOpenTemps.used[i] && temp == gOpenTemps.path[i]) gOpenTemps.used[i] = 0;
}

// Follows symbolic links by hand so that a dangling one leads to the name
// to create and a loop is found. False with errno set on a loop or when a
// link cannot be read.
bool ResolveTarget(const std::string& path, std::string* target) {
  std::string p = path;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat st;
    if (lstat(p.c_str(), &st) != 0) {
      if (errno == ELOOP) return false;  // a loop in the directories on the way
      *target = p;                       // not there yet (or not reachable: the open says why)
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      *target = p;
      return true;
    }
    char buf[PATH_MAX];
    const ssize_t n = readlink(p.c_str(), buf, sizeof buf - 1);
    if (n < 0) return false;
    const std::string link(buf, static_cast<size_t>(n));
    p = link[0] == '/' ? link : DirectoryOf(p) + "/" + link;
  }
  errno = ELOOP;
  return false;
}

// Removes temporary files of ours in dir whose writer is gone (a write
// interrupted by a kill or a power cut).
void RemoveStaleTemps(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() < 8 || name[0] != '.' || name.compare(name.size() - 4, 4, kTempEnd) != 0) continue;
    const size_t mark = name.rfind(kTempMark, name.size() - 5);
    if (mark == std::string::npos || mark == 0) continue;
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + mark + 4, &end, 10);
    if (pid <= 0 || end == nullptr || *end != '-') continue;
    if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    unlinkat(dirfd(d), name.c_str(), 0);
  }
  closedir(d);
}

void SyncDirectory(const std::string& dir) {
  int d = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d < 0) return;
  fsync(d);  // the rename itself is durable only once the directory is
  close(d);
}

bool WriteAll(int fd, const char* p, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The complete new contents (in f.fd) copied over the target's, which keeps
// its inode and so all its links.
bool CopyIntoTarget(SafeFile& f) {
  if (lseek(f.fd, 0, SEEK_SET) != 0) return false;
  const int out = open(f.target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (out < 0) return false;
  char buf[64 * 1024];
  for (;;) {
    ssize_t n = read(f.fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || (n > 0 && !WriteAll(out, buf, static_cast<size_t>(n)))) {
      int saved = errno;
      close(out);
      errno = saved;
      return false;
    }
    if (n == 0) break;
  }
  if (fsync(out) != 0) {
    int saved = errno;
    close(out);
    errno = saved;
    return false;
  }
  return close(out) == 0;
}

bool BeginThrough(SafeFile& f) {
  f.through = true;
  f.fd = open(f.target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | (f.waitForReader ? 0 : O_NONBLOCK));
  if (f.fd < 0) {
    if (errno == ENXIO) f.error = "nothing is reading from it";
    Fail(f);
    return false;
  }
  // Writes wait for room again, as they do on any file.
  fcntl(f.fd, F_SETFL, fcntl(f.fd, F_GETFL) & ~O_NONBLOCK);
  return true;
}

}  // namespace

SafeFile::~SafeFile() {
  if (fd >= 0) SafeFileAbandon(*this);
}

bool SafeFileBegin(SafeFile& f, const std::string& path) {
  if (f.fd >= 0) SafeFileAbandon(f);
  f.error.clear();
  f.through = f.inPlace = false;
  f.target.clear();
  if (path.empty() || path.back() == '/') {
    errno = path.empty() ? ENOENT : EISDIR;
    Fail(f);
    return false;
  }
  if (!ResolveTarget(path, &f.target)) {
    Fail(f);
    return false;
  }
  struct stat st;
  const bool exists = stat(f.target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    Fail(f);
    return false;
  }
  // A device, a FIFO or a socket is where the bytes go, not a file to
  // replace.
  if (exists && !S_ISREG(st.st_mode)) return BeginThrough(f);
  f.inPlace = exists && st.st_nlink > 1;

  const std::string dir = DirectoryOf(f.target);
  RemoveStaleTemps(dir);
  const std::string prefix = (dir == "/" ? "/" : dir + "/") + "." + BaseOf(f.target) + kTempMark +
                             std::to_string(getpid()) + "-";
  // The process id keeps names apart from other writers; a counter and the
  // clock from our own earlier files.
  static uint64_t counter = 0;
  const uint64_t unique =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^ ++counter;
  for (int attempt = 0; attempt < 100; ++attempt) {
    f.temp = prefix + std::to_string((unique + static_cast<uint64_t>(attempt) * 7919) % 100000000) + kTempEnd;
    f.fd = open(f.temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (f.fd >= 0) break;
    if (errno != EEXIST) break;
  }
  if (f.fd < 0) {
    Fail(f);
    f.temp.clear();
    return false;
  }
  NoteTemp(f.temp);
  if (exists) {
    // Owner and group first: changing them may clear the set-id bits.
    if ((st.st_uid != geteuid() || st.st_gid != getegid()) && fchown(f.fd, st.st_uid, st.st_gid) != 0 &&
        fchown(f.fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
      // Not ours to give away: the new file stays the writer's.
    }
    fchmod(f.fd, st.st_mode & 07777);
  }
  return true;
}

bool SafeFileWrite(SafeFile& f, const void* data, size_t size) {
  if (f.fd < 0 || !f.error.empty()) return false;
  if (!WriteAll(f.fd, static_cast<const char*>(data), size)) {
    Fail(f);
    return false;
  }
  return true;
}

bool SafeFileCommit(SafeFile& f) {
  if (f.fd < 0) {
    if (f.error.empty()) f.error = "file not open";
    return false;
  }
  if (f.through) {
    if (close(f.fd) != 0) Fail(f);
    f.fd = -1;
    return f.error.empty();
  }
  if (f.error.empty() && f.durable && fsync(f.fd) != 0) Fail(f);
  if (f.inPlace && f.error.empty()) {
    if (!CopyIntoTarget(f)) {
      // The target may be part written now; the complete contents stay.
      Fail(f);
      f.error += "; the new contents are in " + f.temp;
      close(f.fd);
      f.fd = -1;
      ForgetTemp(f.temp);
      f.temp.clear();
      return false;
    }
    close(f.fd);
    f.fd = -1;
    unlink(f.temp.c_str());
    ForgetTemp(f.temp);
    f.temp.clear();
    return true;
  }
  if (close(f.fd) != 0) Fail(f);
  f.fd = -1;
  if (f.error.empty() && rename(f.temp.c_str(), f.target.c_str()) != 0) Fail(f);
  ForgetTemp(f.temp);
  if (!f.error.empty()) {
    unlink(f.temp.c_str());
    f.temp.clear();
    return false;
  }
  f.temp.clear();
  if (f.durable) SyncDirectory(DirectoryOf(f.target));
  return true;
}

void SafeFileAbandon(SafeFile& f) {
  if (f.fd >= 0) close(f.fd);
  f.fd = -1;
  if (!f.temp.empty()) {
    unlink(f.temp.c_str());
    ForgetTemp(f.temp);
  }
  f.temp.clear();
}

void RemoveSafeFileTempsFromSignal() {
  for (int i = 0; i < OpenTemps::kSlots; ++i)
    if (gOpenTemps.used[i]) unlink(gOpenTemps.path[i]);
}

namespace {

void OnEndingSignal(int sig) {
  RemoveSafeFileTempsFromSignal();
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

void RemoveSafeFileTempsOnSignals() {
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // nohup and the like stay in force
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = OnEndingSignal;
    sigaction(sig, &sa, nullptr);
  }
}
