#include "platform/child_program.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

// 0 when path is a file that can be run, else the reason as an errno value.
int RunnableError(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (access(path.c_str(), X_OK) != 0) return errno;
  return 0;
}

// Gives the terminal's foreground back to our process group when the child
// left it elsewhere; tcsetpgrp from the background needs SIGTTOU held off.
void TakeForeground(pid_t before) {
  if (before < 0 || before != getpgrp() || tcgetpgrp(STDIN_FILENO) == before) return;
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  pthread_sigmask(SIG_BLOCK, &ttou, &old);
  tcsetpgrp(STDIN_FILENO, before);
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

std::string ShellProgramName() {
  for (const char* var : {"COMSPEC", "SHELL"}) {
    const char* value = std::getenv(var);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return "/bin/sh";
}

std::string FindProgram(const std::string& name, std::string* error) {
  if (name.find('/') != std::string::npos) {
    const int err = RunnableError(name);
    if (err == 0) return name;
    *error = std::strerror(err);
    return {};
  }
  int found = ENOENT;  // the reason given: not found, or found but not to be run
  if (!name.empty()) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
      const size_t colon = dirs.find(':', start);
      const std::string part = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      // An empty entry is the current directory. A new string rather than an
      // assignment: that one makes GCC 12 warn falsely (-Wrestrict) at -O3.
      const std::string dir = part.empty() ? std::string(".") : part;
      const std::string candidate = dir + "/" + name;
      const int err = RunnableError(candidate);
      if (err == 0) return candidate;
      if (err != ENOENT && err != ENOTDIR) found = err;
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }
  *error = std::strerror(found);
  return {};
}

ChildRun RunChildProgram(const std::string& path) {
  ChildRun run;
  const pid_t foreground = isatty(STDIN_FILENO) ? tcgetpgrp(STDIN_FILENO) : -1;
  // The child starts with nothing blocked and every signal's default action,
  // whatever the editor catches, ignores or blocks.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigfillset(&defaults);
  sigdelset(&defaults, SIGKILL);
  sigdelset(&defaults, SIGSTOP);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, path.c_str(), nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  if (spawned != 0) {
    run.error = std::strerror(spawned);
    return run;
  }
  run.started = true;
  for (;;) {
    const pid_t r = waitpid(pid, &run.status, WUNTRACED);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) break;
    // Stopped (Ctrl-Z in a program without job control): nobody could
    // continue it while the editor waits, so it goes on at once.
    if (WIFSTOPPED(run.status)) {
      kill(pid, SIGCONT);
      continue;
    }
    break;
  }
  TakeForeground(foreground);
  return run;
}
