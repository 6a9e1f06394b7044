#include "platform/terminal_restore.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/rescue_writer.h"
#include "platform/safe_file.h"

namespace {

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

// Read by signal handlers: plain fixed storage, no allocation.
struct RestoreState {
  volatile sig_atomic_t armed = 0;
  volatile sig_atomic_t windowChanged = 0;
  volatile sig_atomic_t continued = 0;
  volatile sig_atomic_t childRunning = 0;
  int inFd = -1, outFd = -1;
  termios saved{};
  char bytes[1024] = {};  // room for the 16 palette entries given back
  volatile sig_atomic_t length = 0;
  int pipe[2] = {-1, -1};
  bool installed = false;
};

RestoreState gRestore;

void RestoreFromHandler() {
  if (!gRestore.armed) return;
  ssize_t ignored = write(gRestore.outFd, gRestore.bytes, static_cast<size_t>(gRestore.length));
  (void)ignored;
  tcsetattr(gRestore.inFd, TCSANOW, &gRestore.saved);
}

void Wake() {
  if (gRestore.pipe[1] < 0) return;
  char c = 0;
  ssize_t ignored = write(gRestore.pipe[1], &c, 1);
  (void)ignored;
}

void OnFatalSignal(int sig);

void CatchFatal(int sig) {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnFatalSignal;
  sa.sa_flags = SA_RESETHAND;
  sigaction(sig, &sa, nullptr);
}

// What every way out by a signal does before the signal takes its course.
void EndingSteps() {
  // The unsaved pages first: if anything after this fails, they are safe.
  WriteRescuesFromSignal();
  RemoveSafeFileTempsFromSignal();
  RestoreFromHandler();
  gRestore.armed = 0;
}

void OnFatalSignal(int sig) {
  int savedErrno = errno;
  if (gRestore.childRunning && (sig == SIGINT || sig == SIGQUIT)) {
    CatchFatal(sig);  // SA_RESETHAND took the handler away
    errno = savedErrno;
    return;
  }
  EndingSteps();
  // SA_RESETHAND has put the default action back; it takes effect as soon as
  // this handler returns (or, for a fault, when the instruction runs again).
  raise(sig);
  errno = savedErrno;
}

void OnWindowChange(int) {
  int savedErrno = errno;
  gRestore.windowChanged = 1;
  Wake();
  errno = savedErrno;
}

// A stop from outside (the terminal's Ctrl-Z is only a key here): give the
// terminal back first, and take it again when continued.
void OnStop(int) {
  // A child program has the terminal: the stop was typed there and is its
  // business (a shell ignores it).
  if (gRestore.childRunning) return;
  int savedErrno = errno;
  RestoreFromHandler();
  raise(SIGSTOP);
  errno = savedErrno;
}

void OnContinue(int) {
  int savedErrno = errno;
  gRestore.continued = 1;
  Wake();
  errno = savedErrno;
}

void RestoreAtExit() { RestoreTerminalNow(); }

void Install() {
  if (gRestore.installed) return;
  gRestore.installed = true;
  if (pipe(gRestore.pipe) == 0) {
    for (int fd : gRestore.pipe) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  } else {
    gRestore.pipe[0] = gRestore.pipe[1] = -1;
  }
  for (int sig : kFatalSignals) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    // A signal the parent asked us to ignore stays ignored (nohup).
    if (old.sa_handler == SIG_IGN) continue;
    CatchFatal(sig);
  }
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sa.sa_handler = OnWindowChange;
  sigaction(SIGWINCH, &sa, nullptr);
  sa.sa_handler = OnStop;
  sigaction(SIGTSTP, &sa, nullptr);
  sa.sa_handler = OnContinue;
  sigaction(SIGCONT, &sa, nullptr);
  std::atexit(RestoreAtExit);
}

void DrainPipe() {
  if (gRestore.pipe[0] < 0) return;
  char buf[64];
  while (read(gRestore.pipe[0], buf, sizeof buf) > 0) {
  }
}

}  // namespace

void ArmTerminalRestore(int inFd, int outFd, const termios& saved, std::string_view restoreBytes) {
  gRestore.armed = 0;
  gRestore.inFd = inFd;
  gRestore.outFd = outFd;
  gRestore.saved = saved;
  SetTerminalRestoreBytes(restoreBytes);
  Install();
  gRestore.armed = 1;
}

void SetTerminalRestoreBytes(std::string_view restoreBytes) {
  gRestore.length = 0;
  size_t n = std::min(restoreBytes.size(), sizeof gRestore.bytes);
  std::memcpy(gRestore.bytes, restoreBytes.data(), n);
  gRestore.length = static_cast<sig_atomic_t>(n);
}

void CatchEndingSignals() { Install(); }

void SetChildRunning(bool running) { gRestore.childRunning = running ? 1 : 0; }

void DisarmTerminalRestore() { gRestore.armed = 0; }

void EndAfterHangUp() {
  // A SIGHUP that comes meanwhile (the shell passes it on) waits: the
  // steps run once, whole.
  sigset_t block, old;
  sigemptyset(&block);
  for (int sig : kFatalSignals) sigaddset(&block, sig);
  sigprocmask(SIG_BLOCK, &block, &old);
  EndingSteps();
  signal(SIGHUP, SIG_DFL);
  raise(SIGHUP);
  sigdelset(&old, SIGHUP);
  sigprocmask(SIG_SETMASK, &old, nullptr);
  // Not reached: SIGHUP's default action has ended the program.
  _exit(128 + SIGHUP);
}

void RestoreTerminalNow() {
  RestoreFromHandler();
  gRestore.armed = 0;
}

int TerminalSignalFd() { return gRestore.pipe[0]; }

bool TakeWindowChanged() {
  DrainPipe();
  bool changed = gRestore.windowChanged != 0;
  gRestore.windowChanged = 0;
  return changed;
}

bool TakeContinued() {
  DrainPipe();
  bool continued = gRestore.continued != 0;
  gRestore.continued = 0;
  return continued;
}
